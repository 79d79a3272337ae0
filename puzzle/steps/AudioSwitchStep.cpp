/*
 * The switch is set when the coroutine first runs, before its single yield.
 */
#include "puzzle/steps/AudioSwitchStep.h"

#include "foundation/audio/AudioHost.h"

namespace corvane {

using namespace corvane::platform;

Coroutine AudioSwitchStep::Execute() {
    AudioHost::SetSwitch(Switch);
    co_await NextFrame{};
}

}  // namespace corvane
