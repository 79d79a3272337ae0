#pragma once

#include <utility>

#include "foundation/core/KillTweenIfActive.h"
#include "platform/tween/Tween.h"

namespace corvane {

// A tween a component owns, read and used as the tween handle it holds. Holding a new tween kills the one held
// before; the holder's end kills the last one, so no callback of it reaches a freed owner. A copy starts empty:
// a copied component builds its own.
template <class T = platform::Tween>
class OwnedTween : public T {
public:
    OwnedTween() = default;
    explicit OwnedTween(T tween) : T(std::move(tween)) {}
    OwnedTween(const OwnedTween& /*other*/) : T() {}
    OwnedTween& operator=(const OwnedTween& other) {
        if (this != &other) {
            Clear();
        }
        return *this;
    }
    OwnedTween(OwnedTween&& other) noexcept : T(std::exchange(static_cast<T&>(other), T())) {}
    OwnedTween& operator=(OwnedTween&& other) noexcept {
        if (this != &other) {
            KillHeld();
            static_cast<T&>(*this) = std::exchange(static_cast<T&>(other), T());
        }
        return *this;
    }
    ~OwnedTween() { KillHeld(); }

    OwnedTween& operator=(T tween) {
        KillHeld();
        static_cast<T&>(*this) = std::move(tween);
        return *this;
    }

    // Kills the held tween and lets go of it.
    void Clear() { *this = T(); }

private:
    void KillHeld() const { KillTweenIfActive(*this, false); }
};

}  // namespace corvane
