/*
 * Compares the active scene's name with HiddenScene once in Start and gives every target the same
 * resulting active state.
 */
#include "frontend/components/HideInScene.h"

#include "platform/core/Engine.h"

namespace corvane {

using namespace corvane::platform;

void HideInScene::Start() {
    const bool visible = HiddenScene.IsSet() && Engine::Current().activeScene().name() != HiddenScene.Name();
    for (const Ref<GameObject>& target : Targets) {
        target->SetActive(visible);
    }
}

}  // namespace corvane
