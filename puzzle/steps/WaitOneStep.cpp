/*
 * Wraps a single next-frame wait in a coroutine that steps can await.
 */
#include "puzzle/steps/WaitOneStep.h"

namespace corvane {

platform::Coroutine WaitOneStep::Create() {
    co_await platform::NextFrame{};
}

}  // namespace corvane
