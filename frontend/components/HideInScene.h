#pragma once

#include <vector>

#include "foundation/utilities/SceneReference.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace corvane {

// Hides its targets in one scene and shows them in every other, decided once at start. An unset scene hides
// them everywhere.
class HideInScene : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> Targets;
    SceneReference HiddenScene;

    void Start() override;
};

}  // namespace corvane
