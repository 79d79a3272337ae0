/*
 * Creates sequences, reads and sets the default ease held by the current TweenManager, and builds
 * a tween whose animated value is another tween's time scale. New cores are registered with the
 * manager before a handle to them is returned.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Debug.h"

namespace corvane::platform {

Sequence Tweens::NewSequence() {
    TweenManager& kit = TweenManager::Current();
    auto core = std::make_shared<SequenceCore>(kit.defaultEase());
    // Must precede the move below, which leaves `core` empty.
    kit.Add(core);
    return Sequence(std::move(core));
}

Ease Tweens::defaultEaseType() {
    return TweenManager::Current().defaultEase();
}

void Tweens::SetDefaultEaseType(Ease ease) {
    TweenManager::Current().SetDefaultEase(ease);
}

ValueTween<float> TweenTimeScale(const TweenBase& tween, float endValue, float duration) {
    if (!tween.IsActive()) {
        Debug::LogWarning("TweenTimeScale: the tween to scale is not valid; no tween made");
        return ValueTween<float>();
    }
    // Holding the scaled tween's core keeps reads and writes safe even after it is killed.
    const std::shared_ptr<TweenCore>& target = tween.Core();
    // `target` is a reference, but capturing it copies the shared_ptr into both lambdas.
    return Tweens::To([target] { return target->timeScale(); }, [target](float scale) { target->SetTimeScale(scale); },
                      endValue, duration);
}

}  // namespace corvane::platform
