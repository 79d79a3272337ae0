/*
 * Listens to PlayerHealth while enabled: value changes drive the hurt effects, and a death starts
 * a tween sequence that ends by opening the death menu. The holding flag marks that time scale and
 * gameplay input are taken, with the values found beforehand saved beside it. Update drops the
 * flag once the menu has taken over; OnDisable also drops it and restores the saved values if the
 * menu is not open.
 */
#include "player/health/SlowMotionSequence.h"

#include <algorithm>

#include "foundation/core/KillTweenIfActive.h"
#include "foundation/input/InputService.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tweens.h"
#include "player/health/PlayerHealth.h"

namespace corvane {

using namespace corvane::platform;

void SlowMotionSequence::OnEnable() {
    subscriptions_ += PlayerHealth::ValueChanged.Subscribe(this, &SlowMotionSequence::OnHealthChanged);
    subscriptions_ += PlayerHealth::Died.Subscribe(this, &SlowMotionSequence::Run);
    cameraNoise = virtualCamera->GetCinemachineComponent<CinemachineBasicMultiChannelPerlin>();
    if (!cameraNoise) {
        Debug::LogError(kMissingNoiseMessage);
    }
}

void SlowMotionSequence::OnDisable() {
    subscriptions_.Clear();
    if (!runtime_->holding) {
        return;
    }
    runtime_->holding = false;
    // Has to come before the time scale is restored, or the running tween would write over it and
    // the last callback would still open the menu.
    KillTweenIfActive(runtime_->sequence, false);
    // An open death menu's page gives time and input back when it closes or goes.
    if (DeathMenuOpen()) {
        return;
    }
    Time::SetTimeScale(runtime_->savedTimeScale);
    // The input service may have left first in a teardown; input that was off belongs to whoever turned it off.
    if (runtime_->inputWasEnabled && InputService::HasInstance()) {
        InputService::SetGameplayInputEnabled(true);
    }
}

void SlowMotionSequence::Update() {
    // A death menu that is open while the sequence still plays does not count, since the tweens
    // are still changing the time scale.
    if (runtime_->holding && !runtime_->sequence.IsActive() && DeathMenuOpen()) {
        runtime_->holding = false;
    }
}

bool SlowMotionSequence::DeathMenuOpen() const {
    const auto& open = MenuStack::OpenMenus();
    return deathMenu && std::find(open.begin(), open.end(), deathMenu) != open.end();
}

void SlowMotionSequence::OnHealthChanged(float health) {
    // A health of 0.25 leaves 0.75 missing: the volume's weight becomes 0.75 and, with a
    // noiseAmplitude of 0.5, the gain 0.375.
    const float missing = Mathf::Clamp01(1.0f - health);
    if (cameraNoise) {
        cameraNoise->SetAmplitudeGain(missing * noiseAmplitude);
    }
    damageVolume->SetWeight(missing);
}

void SlowMotionSequence::Run(DeathCause /*cause*/) {
    // Saved on the first death only; a second one would find time already slowed and input off,
    // and would save those as the values to give back.
    if (!runtime_->holding) {
        runtime_->savedTimeScale = Time::timeScale();
        runtime_->inputWasEnabled = InputService::GameplayInputEnabled();
        runtime_->holding = true;
    }
    KillTweenIfActive(runtime_->sequence, false);
    InputService::SetGameplayInputEnabled(false);
    Sequence sequence = Tweens::NewSequence();
    runtime_->sequence = sequence;
    // Runs on unscaled time. Otherwise the slow-down would stretch the sequence itself: at a scale
    // of 0.05 the closing 0.5 s interval would last 10 real seconds.
    sequence.SetUpdate(true);
    // Without a noise component there is no shake to drop; the rest of the moment plays the same.
    const auto noise = virtualCamera->GetCinemachineComponent<CinemachineBasicMultiChannelPerlin>();
    if (noise) {
        sequence.Append(Tweens::To([noise] { return noise->amplitudeGain(); },
                                   [noise](float gain) { noise->SetAmplitudeGain(gain); }, 0.0f, 0.1f)
                            .SetTarget(noise));
    }
    const Ref<Volume> volume = deathVolume;
    sequence.Join(Tweens::To([volume] { return volume->weight(); },
                             [volume](float weight) { volume->SetWeight(weight); }, 1.0f, 0.1f)
                      .SetTarget(volume));
    // Joined tweens start together, so the fades end at 0.1 s and this one at 0.5 s; the interval
    // then puts the callback at 1 s.
    sequence.Join(Tweens::To([] { return Time::timeScale(); }, [](float scale) { Time::SetTimeScale(scale); },
                             kSlowTimeScale, 0.5f)
                      .SetEase(Ease::InSine));
    sequence.AppendInterval(0.5f);
    const Ref<Menu> menu = deathMenu;
    sequence.AppendCallback([menu] {
        MenuStack::CloseAll();
        MenuStack::Open(menu);
    });
}

}  // namespace corvane
