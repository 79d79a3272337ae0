#pragma once

#include "foundation/scenes/SceneLoadAsset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

// Entry points for scene events (buttons): each loads one of two described scenes (an unset asset raises a
// null-reference error), or continues the game at the highest unlocked level.
class SceneLoadTrigger : public platform::Behaviour {
public:
    platform::Ref<SceneLoadAsset> first;
    platform::Ref<SceneLoadAsset> second;

    void LoadFirst() { first->Load(); }
    void LoadSecond() { second->Load(); }
    void Continue();
};

}  // namespace corvane
