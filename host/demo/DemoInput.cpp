/*
 * Supplies the demo's input in two stages: the action asset goes into the catalogue while content
 * is built, and the three services are created later, each on an object of its own.
 */
#include "host/demo/DemoInput.h"

#include "foundation/input/CursorLockManager.h"
#include "foundation/input/InputActionWrapper.h"
#include "foundation/input/InputDeviceTracker.h"
#include "foundation/input/InputService.h"
#include "platform/content/ContentCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputActionAsset.h"

namespace corvane::demo {

using namespace corvane::platform;

void AddInputActions() {
    auto asset = InputActionAsset::FromJson(InputActionWrapper::kJson);
    asset->SetName("Controls");
    // Stored as a plain Object, so a lookup by this key has to cast back.
    ContentCatalog::Current().AddAsset(kInputActionsKey, Ref<Object>(asset));
}

void CreateInputServices() {
    GameObject::Create("Input Service")->AddComponent<InputService>();
    GameObject::Create("Input Device Tracker")->AddComponent<InputDeviceTracker>();
    GameObject::Create("Cursor Lock Manager")->AddComponent<CursorLockManager>();
}

}  // namespace corvane::demo
