/*
 * Destroys the listed objects in order, skipping empty references, and finishes without waiting a
 * frame.
 */
#include "puzzle/steps/DestroyObjectsStep.h"

namespace corvane {

using namespace corvane::platform;

Coroutine DestroyObjectsStep::Execute() {
    for (const Ref<Object>& object : Objects) {
        if (object) {
            Object::Destroy(object);
        }
    }
    co_return;
}

}  // namespace corvane
