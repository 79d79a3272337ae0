#include "foundation/scenes/SceneTransition.h"

namespace corvane {

platform::Coroutine SceneTransition::NothingToWaitFor() {
    co_await platform::NextFrame{};
}

}  // namespace corvane
