#pragma once

#include "foundation/scenes/SceneLoadAsset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

// Entry points for scene events (buttons): each loads one of two described scenes. An unset asset raises a
// null-reference error.
class SceneLoadTrigger : public platform::Behaviour {
public:
    platform::Ref<SceneLoadAsset> first;
    platform::Ref<SceneLoadAsset> second;

    void LoadFirst() { first->Load(); }
    void LoadSecond() { second->Load(); }
};

}  // namespace corvane
