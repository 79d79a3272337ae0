#pragma once

#include "platform/core/Ref.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"

namespace corvane::platform {

// The shape of every shortcut: a tween of one value of `target`, read by get(target) and written by
// set(target, value), with the target bound so that the kit checks it before each use (the functions never
// run on a missing or destroyed target).
template <class T, class Target, class Get, class Set>
ValueTween<T> BoundTween(const Ref<Target>& target, const T& endValue, float duration, Get get, Set set) {
    auto tween = Tweens::To([target, get] { return static_cast<T>(get(*target)); },
                            [target, set](const T& value) { set(*target, value); }, endValue, duration);
    tween.SetTarget(target);
    return tween;
}

// As above, with jump(target, value) for a from-value set at once, where set only schedules the change.
template <class T, class Target, class Get, class Set, class Jump>
ValueTween<T> BoundTween(const Ref<Target>& target, const T& endValue, float duration, Get get, Set set, Jump jump) {
    auto tween = BoundTween(target, endValue, duration, get, set);
    static_cast<ValueTweenCore<T>*>(tween.Core().get())->SetImmediateSetter([target, jump](const T& value) {
        jump(*target, value);
    });
    return tween;
}

}  // namespace corvane::platform
