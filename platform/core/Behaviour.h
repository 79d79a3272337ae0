#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

namespace corvane::platform {

// A component with an enabled flag and coroutines: the base of the game's scripts.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { ChangeEnabled(enabled, enabled_); }
    bool isActiveAndEnabled() const { return IsActiveAndEnabledInternal(); }
    bool IsEnabledSelf() const override { return enabled_; }

    // Runs the routine synchronously to its first suspension. Routines end when the object is deactivated
    // or destroyed, not when the component is disabled. On an inactive object nothing starts (error logged).
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

private:
    bool enabled_ = true;
};

}  // namespace corvane::platform
