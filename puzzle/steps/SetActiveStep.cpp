/*
 * Applies one active state to a list of objects without suspending.
 */
#include "puzzle/steps/SetActiveStep.h"

namespace corvane {

using namespace corvane::platform;

Coroutine SetActiveStep::Execute() {
    for (const Ref<GameObject>& object : Objects) {
        if (object) {
            object->SetActive(Value);
        }
    }
    // Makes this function a coroutine, since nothing else here awaits.
    co_return;
}

}  // namespace corvane
