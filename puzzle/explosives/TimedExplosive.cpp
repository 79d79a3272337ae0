/*
 * Drives a countdown frame by frame and sets off the inherited explosion when it runs out.
 * StartTimer sets the time and the ticking flag that Update works from, whether it is called from
 * outside, by the armed start or by a contact. Once the explosion has run, OnExplosionFinished
 * destroys the object as well as deactivating it.
 */
#include "puzzle/explosives/TimedExplosive.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "puzzle/explosives/IBlastReceiver.h"

namespace corvane {

using namespace corvane::platform;

void TimedExplosive::StartTimer(float seconds) {
    TickSound.Post(gameObject());
    Duration = seconds;
    runtime_->timeLeft = seconds;
    runtime_->ticking = true;
}

void TimedExplosive::PostSecondarySound() {
    SecondarySound.Post(gameObject());
}

void TimedExplosive::Start() {
    StartCoroutine(StartRoutine());
}

Coroutine TimedExplosive::StartRoutine() {
    Flash();
    co_await NextFrame{};
    if (StartArmed) {
        StartTimer(Duration);
    }
    StartSound.Post(gameObject());
}

void TimedExplosive::Update() {
    if (!runtime_->ticking) {
        return;
    }
    runtime_->timeLeft -= Time::deltaTime();
    // A countdown of no length is over from its start rather than an infinite fraction.
    CountdownParameter.SetValue(gameObject(), Duration > 0.0f ? runtime_->timeLeft / Duration : 0.0f);
    if (runtime_->timeLeft <= 0.0f) {
        StartExplosion();
        // Without this, the next Update would find the time still at or below zero and start
        // another explosion.
        SetEnabled(false);
    }
}

void TimedExplosive::OnCollisionEnter(Collision& collision) {
    if (!SyncOnContact) {
        return;
    }
    const Ref<Collider> other = collision.collider();
    Ref<IBlastReceiver> receiver;
    if (!other || !other->gameObject()->TryGetComponent(receiver) || !receiver->IsCountingDown()) {
        return;
    }
    const float seconds = std::min(runtime_->timeLeft, receiver->TimeLeft());
    if (runtime_->ticking) {
        // Duration stays as it was, so the reported fraction jumps: with a Duration of 3, dropping
        // from 2.4 to 1.2 seconds takes it from 0.8 to 0.4.
        runtime_->timeLeft = seconds;
    } else {
        StartTimer(seconds);
    }
}

void TimedExplosive::OnExplosionFinished() {
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

}  // namespace corvane
