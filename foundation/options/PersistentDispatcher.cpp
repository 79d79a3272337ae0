/*
 * Keeps one dispatcher alive and passes key presses to the registered items. Start-up calls
 * EnsureExists, which adds the component; Awake then claims the shared reference. From there
 * Update snapshots the registry and checks each item in a frame with a key press.
 */
#include "foundation/options/PersistentDispatcher.h"

#include "foundation/options/OptionItemRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"

namespace corvane {

using namespace corvane::platform;

namespace {
Ref<PersistentDispatcher>& Held() {
    static StaticHolder<Ref<PersistentDispatcher>> held;
    return held.Get();
}

// The variable exists for its initializer, which registers the hook during static initialization.
[[maybe_unused]] const bool kEnsureAtStartup = StartupHooks::Register(&PersistentDispatcher::EnsureExists);
}  // namespace

Ref<PersistentDispatcher> PersistentDispatcher::Instance() {
    return Held();
}

void PersistentDispatcher::EnsureExists() {
    if (Held()) {
        return;
    }
    GameObject::Create(kObjectName)->AddComponent<PersistentDispatcher>();
}

void PersistentDispatcher::Awake() {
    Ref<PersistentDispatcher>& held = Held();
    const Ref<PersistentDispatcher> self(this);
    // A held reference to a destroyed dispatcher tests false, so a newcomer takes its place
    // instead of being switched off.
    if (held && held != self) {
        Debug::LogWarning(kDuplicateWarning, this);
        gameObject()->SetActive(false);
        return;
    }
    if (held == self) {
        return;
    }
    held = self;
    DontDestroyOnLoad(*gameObject());
}

void PersistentDispatcher::Update() {
    if (!Input::anyKeyDown()) {
        return;
    }
    // Cleared here and not after the loop, so the snapshot keeps its items alive until the next
    // key press.
    buffer_.clear();
    for (const auto& item : OptionItemRegistry::GetAll()) {
        buffer_.push_back(item);
    }
    for (const auto& item : buffer_) {
        item->CheckInput();
    }
}

}  // namespace corvane
