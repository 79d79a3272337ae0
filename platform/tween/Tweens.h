#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace corvane::platform {

// The kit's entry points. A new tween plays at once (unless paused before the kit's next update) with the
// default ease, scaled normal update and auto-kill on; it starts in the kit's next update of its kind.
class Tweens {
public:
    // A tween of the value that `getter` reads and `setter` writes, from the value read when the tween starts
    // to `endValue`. T is the getter's value type: float, int, Vector2/3/4, Color or Quaternion. Bind the object
    // the functions touch with SetTarget so that its destruction stops the tween instead of reaching it.
    template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter&>>>
    requires TweenableValue<T> && std::is_invocable_v<Setter&, const T&>
    static ValueTween<T> To(Getter getter, Setter setter, const std::type_identity_t<T>& endValue, float duration) {
        TweenManager& kit = TweenManager::Current();
        auto core = std::make_shared<ValueTweenCore<T>>(std::move(getter), std::move(setter), endValue, duration,
                                                        kit.defaultEase());
        kit.Add(core);
        return ValueTween<T>(std::move(core));
    }

    // An empty sequence, eased linearly.
    static Sequence NewSequence();

    // The ease of tweens created from now on (OutQuad until changed); Unset restores OutQuad.
    static Ease defaultEaseType();
    static void SetDefaultEaseType(Ease ease);
};

// A tween of another tween's own time scale. An invalid tween gives an empty handle (with a warning).
ValueTween<float> TweenTimeScale(const TweenBase& tween, float endValue, float duration);

}  // namespace corvane::platform
