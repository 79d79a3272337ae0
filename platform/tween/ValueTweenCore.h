#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValue.h"

namespace corvane::platform {

// The kind the kit's short path knows tweens of values of type T by (None: they always take the general update).
template <class T>
constexpr PlainValue PlainValueOf() {
    if constexpr (std::is_same_v<T, float>) {
        return PlainValue::Float;
    } else if constexpr (std::is_same_v<T, int>) {
        return PlainValue::Int;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return PlainValue::Vector2;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return PlainValue::Vector3;
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return PlainValue::Vector4;
    } else if constexpr (std::is_same_v<T, Color>) {
        return PlainValue::Color;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return PlainValue::Quaternion;
    } else {
        return PlainValue::None;
    }
}

// A tween of one value through a getter and a setter. The start value is read when the tween starts (after
// its delay, or when its sequence reaches it) unless a from-value was given.
template <class T>
class ValueTweenCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // `setter` is any callable taking the value; kept as a Setter, and called straight where it is stored.
    template <class SetterFunction>
    ValueTweenCore(Getter getter, SetterFunction&& setter, const T& endValue, float duration, Ease defaultEase)
        : TweenCore(duration, defaultEase),
          end_(endValue),
          setter_(std::forward<SetterFunction>(setter)),
          getter_(std::move(getter)),
          endGiven_(endValue) {
        plainValue_ = PlainValueOf<T>();
        BindDirectSetter<std::decay_t<SetterFunction>>();
    }

    // The kit's frame of the tween while it is plain (see TweenCore::StepPlain); `deltas` are the frame's
    // scaled and unscaled times.
    [[gnu::always_inline]] bool StepPlain(const PlainSettings& settings, const double (&deltas)[2]) {
        return TweenCore::StepPlain(settings, deltas, [this](float eased) {
            directSetter_(directContext_, TweenValue<T>::Lerp(start_, end_, eased));
        });
    }

    // A setter for values that must land at once (a from-value set immediately) where the regular setter only
    // schedules a change, like a rigidbody's kinematic move.
    void SetImmediateSetter(Setter setter) {
        SettingsChanged();
        immediateSetter_ = std::move(setter);
    }

    // With setImmediately the value is set now (a live target only; a lost one is reported when the tween next
    // moves). An exception from the setter is logged and leaves the tween as it was.
    void SetFrom(const T& value, bool setImmediately) {
        SettingsChanged();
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
        SettingsChanged();
        if (!startedUp()) {
            relative_ = relative;
        }
    }

    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        getter_ = nullptr;
        setter_ = nullptr;
        immediateSetter_ = nullptr;
        BindDirectSetter<Setter>();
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
    using DirectSetter = void (*)(void* context, const T& value);

    // The setter's call without the Setter's own dispatch: the callable of type F where setter_ stores it (its
    // place is fixed until setter_ is assigned again), else setter_ itself.
    template <class F>
    void BindDirectSetter() {
        if constexpr (!std::is_same_v<F, Setter>) {
            if (F* stored = setter_.template target<F>()) {
                directSetter_ = [](void* context, const T& value) { std::invoke(*static_cast<F*>(context), value); };
                directContext_ = stored;
                return;
            }
        }
        directSetter_ = [](void* context, const T& value) { (*static_cast<const Setter*>(context))(value); };
        directContext_ = &setter_;
    }

    // What a frame uses first, right after the core's own per-frame state.
    DirectSetter directSetter_ = nullptr;
    void* directContext_ = nullptr;
    T start_{};
    T end_;
    Setter setter_;
    Getter getter_;
    Setter immediateSetter_;
    T endGiven_;
    bool hasFrom_ = false;
    bool relative_ = false;
};

}  // namespace corvane::platform
