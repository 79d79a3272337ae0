#pragma once

#include <memory>
#include <utility>

#include "platform/tween/Tween.h"
#include "platform/tween/ValueTweenCore.h"

namespace corvane::platform {

// A handle to a tween of one value of type T (what Tweens::To and the shortcuts return). Converts to Tween.
template <class T>
class ValueTween : public TweenHandle<ValueTween<T>> {
public:
    ValueTween() = default;
    explicit ValueTween(std::shared_ptr<ValueTweenCore<T>> core) : TweenHandle<ValueTween<T>>(std::move(core)) {}

    // Starts from `value` instead of the value read when the tween starts. With setImmediately the target takes
    // it at once, and holds it through any delay. Only before the tween has started.
    ValueTween& From(const T& value, bool setImmediately = true) {
        if (auto* core = Typed()) {
            core->SetFrom(value, setImmediately);
        }
        return *this;
    }
    // The end value becomes an offset from the start value. Only before the tween has started.
    ValueTween& SetRelative(bool relative = true) {
        if (auto* core = Typed()) {
            core->SetRelative(relative);
        }
        return *this;
    }

private:
    ValueTweenCore<T>* Typed() const { return static_cast<ValueTweenCore<T>*>(this->Settable()); }
};

}  // namespace corvane::platform
