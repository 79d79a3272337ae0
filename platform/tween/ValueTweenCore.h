#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/tween/Ease.h"
#include "platform/tween/EaseFormulas.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenStore.h"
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

    // `setter` is any callable taking the value; kept as a Setter, and called straight from the kit's store
    // while the tween is plain (see BindPlainSetter).
    template <class SetterFunction>
    ValueTweenCore(Getter getter, SetterFunction&& setter, const T& endValue, float duration, Ease defaultEase)
        : TweenCore(duration, defaultEase),
          ends_{T{}, endValue},
          setter_(std::forward<SetterFunction>(setter)),
          getter_(std::move(getter)),
          endGiven_(endValue) {
        BindPlainSetter<std::decay_t<SetterFunction>>();
        plainValue_ = kind_ != PlainRuns::kNone ? PlainValueOf<T>() : PlainValue::None;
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
        ends_.start = value;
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
        BindPlainSetter<Setter>();
    }

protected:
    void DoStartup() override {
        if (!hasFrom_) {
            ends_.start = getter_();
        }
        ends_.end = relative_ ? TweenValue<T>::Add(ends_.start, endGiven_) : endGiven_;
    }

    void Render(double /*from*/, double to, bool forward, TweenMoveMode /*mode*/) override {
        setter_(TweenValue<T>::Lerp(ends_.start, ends_.end, EasedFraction(to, forward)));
    }

    // The values never change once the tween has started, so the store may keep a copy of them when it fits.
    void FillPlainValues(PlainTweenState& state) const override {
        state.kind = kind_;
        std::memcpy(state.setter, plainSetter_, sizeof plainSetter_);
        if (!setterInState_) {
            state.flags |= PlainTweenState::kSetterInTween;
        }
        if constexpr (kValuesFit) {
            std::memcpy(state.values, &ends_, sizeof ends_);
        } else {
            PutPointer(state.values, &ends_);
            state.flags |= PlainTweenState::kValuesInTween;
        }
    }

private:
    struct Ends {
        T start;
        T end;
    };
    static constexpr bool kValuesFit = sizeof(Ends) <= sizeof(PlainTweenState::values) &&
                                       alignof(Ends) <= alignof(PlainTweenState) && std::is_trivially_copyable_v<T>;

    // A callable of type F is kept in the plain state itself when it is a small plain value that a copy calls
    // the same way (a lambda capturing a pointer, say); else the state points at it where setter_ stores it
    // (its place is fixed until setter_ is assigned again, which detaches the tween first).
    template <class F>
    static constexpr bool kSetterFits =
        std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(PlainTweenState::setter) &&
        alignof(F) <= alignof(PlainTweenState) && std::is_invocable_v<const F&, const T&>;

    template <class F>
    void BindPlainSetter() {
        if constexpr (!std::is_same_v<F, Setter>) {
            if (F* stored = setter_.template target<F>()) {
                if constexpr (kSetterFits<F>) {
                    std::memcpy(plainSetter_, stored, sizeof(F));
                    kind_ = Kind<F, true>();
                    setterInState_ = true;
                } else {
                    PutPointer(plainSetter_, stored);
                    kind_ = Kind<F, false>();
                }
                return;
            }
        }
        PutPointer(plainSetter_, &setter_);
        kind_ = Kind<Setter, false>();
        setterInState_ = false;
    }

    template <class F, bool kSetterInState>
    static std::uint16_t Kind() {
        static const std::uint16_t kind = PlainRuns::Register(&RunPlain<F, kSetterInState>);
        return kind;
    }

    // The short path's loop over consecutive attached tweens of one kind (see PlainRuns), with the general
    // update's result for each: the clock moves by the tween's share of the frame and the value is written.
    // The common eases get a loop of their own with the formula inlined; a run of those stops where the ease
    // changes, and the pass comes back here for the next tween.
    template <class F, bool kSetterInState>
    static std::size_t RunPlain(PlainPass& pass, std::size_t i, PlainStop& stop) {
        switch (static_cast<Ease>(pass.states[i].ease)) {
            case Ease::Linear:
                return RunPlainEased<F, kSetterInState, Ease::Linear>(pass, i, stop);
            case Ease::OutQuad:
                return RunPlainEased<F, kSetterInState, Ease::OutQuad>(pass, i, stop);
            case Ease::InQuad:
                return RunPlainEased<F, kSetterInState, Ease::InQuad>(pass, i, stop);
            case Ease::OutCubic:
                return RunPlainEased<F, kSetterInState, Ease::OutCubic>(pass, i, stop);
            default:
                return RunPlainEased<F, kSetterInState, Ease::Unset>(pass, i, stop);
        }
    }

    // One loop of RunPlain; kEase is the ease of every tween it steps, or Unset for any ease.
    template <class F, bool kSetterInState, Ease kEase>
    static std::size_t RunPlainEased(PlainPass& pass, std::size_t i, PlainStop& stop) {
        constexpr bool kAnyEase = kEase == Ease::Unset;
        const std::uint16_t kind = Kind<F, kSetterInState>();
        double* const positions = pass.positions;
        const PlainTweenState* const states = pass.states;
        const std::size_t size = pass.size;
        const double deltas[2] = {pass.deltas[0], pass.deltas[1]};
        std::size_t kept = pass.kept;
        for (; i < size; ++i) {
            if constexpr (!kValuesFit || !kSetterInState) {
                if (i + kPlainPrefetchAhead < size) {
                    PrefetchOutside(states[i + kPlainPrefetchAhead], pass.entries[i + kPlainPrefetchAhead]);
                }
            }
            const PlainTweenState& state = states[i];
            // Read once: the clock written below may alias the state's bytes as far as the compiler knows.
            const std::uint8_t flags = state.flags;
            if (state.kind != kind || (flags & PlainTweenState::kAttached) == 0 ||
                (!kAnyEase && state.ease != static_cast<std::uint8_t>(kEase))) {
                stop = PlainStop::Other;
                break;
            }
            const double length = state.duration;
            const double from = positions[i];
            const double to = from + deltas[flags & PlainTweenState::kIndependent] * state.scale;
            const bool singleLoop = (flags & PlainTweenState::kSingleLoop) != 0;
            if (!(to < (singleLoop ? length : state.FullDuration())) ||
                ((flags & PlainTweenState::kTarget) != 0 && pass.entries[i].target->object == nullptr)) {
                stop = PlainStop::General;
                break;
            }
            const double fraction = singleLoop ? to / length : state.LoopFraction(to);
            positions[i] = to;
            float eased = 0.0f;
            if ((flags & PlainTweenState::kCurve) != 0) {
                eased = TweenStore::CurveEased(pass.entries[i], to);
            } else if constexpr (kAnyEase) {
                eased = EvaluateEaseInline(static_cast<Ease>(state.ease), static_cast<float>(fraction));
            } else {
                // The time is inside [0, 1] here, where the formula alone gives the same.
                static_assert(EndsExact(kEase));
                eased = static_cast<float>(
                    ease_formulas::Evaluate(kEase, static_cast<double>(static_cast<float>(fraction))));
            }
            if constexpr (kCheckShortPath) {
                TweenStore::CheckShortPath(state, to, pass.entries[i], eased);
            }
            try {
                Write<F, kSetterInState>(state, eased);
            } catch (...) {
                pass.failure = std::current_exception();
                pass.from = from;
                pass.to = to;
                stop = PlainStop::Left;
                break;
            }
            if (!state.Has(PlainTweenState::kAttached)) {
                pass.from = from;
                pass.to = to;
                stop = PlainStop::Left;
                break;
            }
            if (kept != i) {
                pass.store.Move(i, kept);
            }
            ++kept;
        }
        pass.kept = kept;
        return i;
    }

    // The value at an eased fraction, through the setter.
    template <class F, bool kSetterInState>
    [[gnu::always_inline]] static void Write(const PlainTweenState& state, float eased) {
        const Ends* ends = nullptr;
        if constexpr (kValuesFit) {
            ends = std::launder(reinterpret_cast<const Ends*>(state.values));
        } else {
            ends = GetPointer<const Ends>(state.values);
        }
        const T value = TweenValue<T>::Lerp(ends->start, ends->end, eased);
        if constexpr (kSetterInState) {
            std::invoke(*std::launder(reinterpret_cast<const F*>(state.setter)), value);
        } else {
            std::invoke(*GetPointer<F>(state.setter), value);
        }
    }

    std::uint16_t kind_ = PlainRuns::kNone;
    alignas(8) PlainBytes plainSetter_ = {};
    bool setterInState_ = false;
    Ends ends_;
    Setter setter_;
    Getter getter_;
    Setter immediateSetter_;
    T endGiven_;
    bool hasFrom_ = false;
    bool relative_ = false;
};

}  // namespace corvane::platform
