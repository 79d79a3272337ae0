#pragma once

#include <functional>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValue.h"

namespace corvane::platform {

// A tween of one value through a getter and a setter. The start value is read when the tween starts (after
// its delay, or when its sequence reaches it) unless a from-value was given.
template <class T>
class ValueTweenCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTweenCore(Getter getter, Setter setter, const T& endValue, float duration, Ease defaultEase)
        : TweenCore(duration, defaultEase),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(endValue),
          endGiven_(endValue) {}

    // A setter for values that must land at once (a from-value set immediately) where the regular setter only
    // schedules a change, like a rigidbody's kinematic move.
    void SetImmediateSetter(Setter setter) { immediateSetter_ = std::move(setter); }

    // With setImmediately the value is set now (a live target only; a lost one is reported when the tween next
    // moves). An exception from the setter is logged and leaves the tween as it was.
    void SetFrom(const T& value, bool setImmediately) {
        if (startedUp()) {
            Debug::LogWarning("Tween From ignored: the tween has already started");
            return;
        }
        start_ = value;
        hasFrom_ = true;
        const Setter& set = immediateSetter_ ? immediateSetter_ : setter_;
        if (setImmediately && set && TargetUsable()) {
            try {
                set(value);
            } catch (const std::exception& error) {
                Debug::LogException(error, TargetObject());
            }
        }
    }
    void SetRelative(bool relative) {
        if (!startedUp()) {
            relative_ = relative;
        }
    }

    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        getter_ = nullptr;
        setter_ = nullptr;
        immediateSetter_ = nullptr;
    }

protected:
    void DoStartup() override {
        if (!hasFrom_) {
            start_ = getter_();
        }
        end_ = relative_ ? TweenValue<T>::Add(start_, endGiven_) : endGiven_;
    }

    void Render(double /*from*/, double to, bool forward, TweenMoveMode /*mode*/) override {
        setter_(TweenValue<T>::Lerp(start_, end_, EasedFraction(to, forward)));
    }

private:
    Getter getter_;
    Setter setter_;
    Setter immediateSetter_;
    T start_{};
    T end_;
    T endGiven_;
    bool hasFrom_ = false;
    bool relative_ = false;
};

}  // namespace corvane::platform
