/*
 * Delays through WaitOneStep, then posts the sound and finishes.
 */
#include "puzzle/steps/PostSoundStep.h"

#include "puzzle/steps/WaitOneStep.h"

namespace corvane {

using namespace corvane::platform;

Coroutine PostSoundStep::Execute() {
    co_await WaitOneStep::Create();
    Sound.Post(gameObject());
}

}  // namespace corvane
