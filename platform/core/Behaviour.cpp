/*
 * Forwards coroutine calls to the current engine, passing this behaviour as the owner when
 * starting a routine or stopping all of them.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace corvane::platform {

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
    Engine::Current().StopRoutine(handle);
}

void Behaviour::StopAllCoroutines() {
    Engine::Current().StopRoutinesOf(*this);
}

}  // namespace corvane::platform
