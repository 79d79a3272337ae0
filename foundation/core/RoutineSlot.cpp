/*
 * Starts, replaces and stops the routine whose handle a component's slot keeps.
 */
#include "foundation/core/RoutineSlot.h"

#include <utility>

#include "platform/core/Engine.h"

namespace corvane {

using namespace corvane::platform;

void RoutineSlot::StartIfIdle(Behaviour& owner, Coroutine routine) {
    if (!IsRunning()) {
        *handle_ = owner.StartCoroutine(std::move(routine));
    }
}

void RoutineSlot::Start(Behaviour& owner, Coroutine routine) {
    *handle_ = owner.StartCoroutine(std::move(routine));
}

void RoutineSlot::Restart(Behaviour& owner, Coroutine routine) {
    Stop();
    Start(owner, std::move(routine));
}

void RoutineSlot::Stop() {
    // The slot is emptied before the engine is called, so it already counts as idle while the old
    // routine is being stopped.
    const CoroutineHandle held = std::exchange(*handle_, {});
    if (held.IsRunning()) {
        Engine::Current().StopRoutine(held);
    }
}

}  // namespace corvane
