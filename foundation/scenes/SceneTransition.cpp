/*
 * Supplies the two ready-made routines, a one-frame wait and a tween wait, for transitions to
 * return.
 */
#include "foundation/scenes/SceneTransition.h"

namespace corvane {

platform::Coroutine SceneTransition::NothingToWaitFor() {
    co_await platform::NextFrame{};
}

platform::Coroutine SceneTransition::WaitFor(platform::Tween tween) {
    co_await tween;
}

}  // namespace corvane
