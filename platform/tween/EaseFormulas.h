/*
 * Turns a time fraction into an eased fraction without keeping any state. EvaluateEaseInline
 * settles times at or beyond the ends and passes the rest to Evaluate, which works in double and
 * picks a formula by enum value. The bounce, elastic and flash helpers, and InOut, which joins two
 * eases into one, serve its longer cases. Evaluate itself does not check the range: the circ
 * formulas, for one, would take the root of a negative number for a time above 1, so call it with
 * times inside [0, 1].
 */
#pragma once

#include <cmath>

#include "platform/tween/Ease.h"

// The ease formulas, inline so that the kit's short path evaluates them inside its loop; EvaluateEase is the
// same function out of line.
namespace corvane::platform {

namespace ease_formulas {

constexpr double kPi = 3.14159265358979323846;
// With this value InBack dips to about -0.1 near t = 0.42, and OutBack peaks at about 1.1 near t =
// 0.58.
constexpr double kBackOvershoot = 1.70158;
// Elastic eases use the classic defaults: amplitude 1, period 0.3 (0.45 for the in-out form).
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = 0.45;
// Half-waves of the flash eases: an odd count ends on the end value.
constexpr double kFlashHalfWaves = 5.0;

// Four arcs of one parabola: 7.5625 is 2.75 squared, so neighbouring arcs meet at 1. Each later
// arc is shifted to its own low point and lifted to 0.75, 0.9375 or 0.984375. At t = 1.5 / 2.75,
// for example, the second arc is at its lowest, 0.75.
inline double OutBounce(double t) {
    if (t < 1.0 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

inline double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

inline double InElastic(double t, double period) {
    // The decaying wave has not died out at the far end: with period 0.3 the formula would give
    // about -0.0005 at t = 0, so both ends are pinned.
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    // A quarter period of shift puts the sine at -1 when u = 0, which makes the result 1 at t = 1
    // and lets the wave run into the end value without a jump.
    const double s = period / 4.0;
    const double u = t - 1.0;
    return -(std::pow(2.0, 10.0 * u) * std::sin((u - s) * 2.0 * kPi / period));
}

inline double OutElastic(double t, double period) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    const double s = period / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / period) + 1.0;
}

inline double Flash(double t) {
    // The squared sine never goes negative: it reaches 1 at t = 0.2, 0.6 and 1, and falls back to
    // 0 at 0.4 and 0.8.
    const double wave = std::sin(kFlashHalfWaves * kPi * t / 2.0);
    return wave * wave;
}

inline double InFlash(double t) {
    // The factor t * t scales the blinks, so the peaks at 0.2, 0.6 and 1 are 0.04, 0.36 and 1.
    return t * t * Flash(t);
}

inline double OutFlash(double t) {
    const double wave = std::cos(kFlashHalfWaves * kPi * t / 2.0);
    // Starts at 0, then dips less and less below 1: 0.64 at t = 0.4 and 0.96 at t = 0.8.
    return 1.0 - (1.0 - t) * (1.0 - t) * wave * wave;
}

// Whole powers by multiplication: pow costs far more and the eases run per tween per frame.
constexpr double Pow2(double x) {
    return x * x;
}
constexpr double Pow3(double x) {
    return x * x * x;
}
constexpr double Pow4(double x) {
    const double square = x * x;
    return square * square;
}
constexpr double Pow5(double x) {
    return Pow4(x) * x;
}

// The in-out form of an ease pair: the in ease over the first half, the out ease over the second.
template <class In, class Out>
inline double InOut(double t, In in, Out out) {
    // At t = 0.25 the in ease is asked for its value at 0.5 and the answer is halved. The halves
    // join at 0.5 because the out ease gives 0 at 0.
    return t < 0.5 ? 0.5 * in(2.0 * t) : 0.5 + 0.5 * out(2.0 * t - 1.0);
}

[[gnu::always_inline]] inline double Evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
        case Ease::INTERNAL_Custom:
            return t;
        case Ease::INTERNAL_Zero:
            return 1.0;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1.0);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0);
        case Ease::InOutQuad:
            // The polynomial in-out eases mirror their first half: -2t + 2 runs from 1 down to 0
            // over the second. At t = 0.75 it is 0.5, giving 1 - 0.25 / 2 = 0.875.
            return t < 0.5 ? 2.0 * t * t : 1.0 - Pow2(-2.0 * t + 2.0) / 2.0;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return Pow3(t - 1.0) + 1.0;
        case Ease::InOutCubic:
            return t < 0.5 ? 4.0 * t * t * t : 1.0 - Pow3(-2.0 * t + 2.0) / 2.0;
        case Ease::InQuart:
            return Pow4(t);
        case Ease::OutQuart:
            return 1.0 - Pow4(t - 1.0);
        case Ease::InOutQuart:
            return t < 0.5 ? 8.0 * Pow4(t) : 1.0 - Pow4(-2.0 * t + 2.0) / 2.0;
        case Ease::InQuint:
            return Pow5(t);
        case Ease::OutQuint:
            return Pow5(t - 1.0) + 1.0;
        case Ease::InOutQuint:
            return t < 0.5 ? 16.0 * Pow5(t) : 1.0 - Pow5(-2.0 * t + 2.0) / 2.0;
        case Ease::InExpo:
            // The power is still about 0.001 at t = 0, so the start is pinned to 0; OutExpo pins
            // its end for the same reason.
            return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
        case Ease::OutExpo:
            return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            if (t <= 0.0 || t >= 1.0) {
                return t <= 0.0 ? 0.0 : 1.0;
            }
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - Pow2(-2.0 * t + 2.0)) + 1.0) / 2.0;
        case Ease::InElastic:
            return InElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            return InOut(
                t, [](double u) { return InElastic(u, kElasticInOutPeriod); },
                [](double u) { return OutElastic(u, kElasticInOutPeriod); });
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
        case Ease::OutBack: {
            const double u = t - 1.0;
            return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
        }
        case Ease::InOutBack: {
            // Each half is scaled to half height, which would halve the overshoot too. The factor
            // 1.525 makes up for it and keeps the dip at about 0.1.
            const double s = kBackOvershoot * 1.525;
            const double u = 2.0 * t;
            if (u < 1.0) {
                return 0.5 * (u * u * ((s + 1.0) * u - s));
            }
            const double v = u - 2.0;
            return 0.5 * (v * v * ((s + 1.0) * v + s) + 2.0);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce, OutBounce);
        case Ease::Flash:
            return Flash(t);
        case Ease::InFlash:
            return InFlash(t);
        case Ease::OutFlash:
            return OutFlash(t);
        case Ease::InOutFlash:
            return InOut(t, InFlash, OutFlash);
    }
    // A number outside the enum matches no case and eases linearly.
    return t;
}

}  // namespace ease_formulas

// The eases whose formulas give exactly 0 at 0 and 1 at 1 and stay inside [0, 1] between: for a time inside
// [0, 1] the formula alone is EvaluateEaseInline's result.
constexpr bool EndsExact(Ease ease) {
    return ease == Ease::Linear || ease == Ease::InQuad || ease == Ease::OutQuad || ease == Ease::OutCubic;
}

[[gnu::always_inline]] inline float EvaluateEaseInline(Ease ease, float t) {
    // Exact ends, whatever rounding the formulas carry.
    if (ease != Ease::INTERNAL_Zero) {
        // INTERNAL_Zero is exempt from this test because it must give 1 even at t = 0. For the
        // others, times outside the range are held at the ends.
        if (t <= 0.0f) {
            return 0.0f;
        }
        if (t >= 1.0f) {
            return 1.0f;
        }
    }
    return static_cast<float>(ease_formulas::Evaluate(ease, static_cast<double>(t)));
}

}  // namespace corvane::platform
