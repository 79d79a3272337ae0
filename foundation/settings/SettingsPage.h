#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace corvane {

// A settings page: puts its controls back to their defaults.
class SettingsPage : public platform::Behaviour {
public:
    // The object under which the page's controls live. Unset is a content error (null-reference error).
    platform::Ref<platform::GameObject> root;

    // Resets every control on the root and its active descendants, in hierarchy order; controls on inactive
    // objects keep their values.
    void ResetToDefaults();
};

}  // namespace corvane
