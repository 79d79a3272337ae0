/*
 * Hands routines to the registered host component, so their lifetime follows the host and not the
 * caller.
 */
#include "foundation/core/CoroutineHost.h"

namespace corvane {

platform::CoroutineHandle CoroutineHost::StartCoroutineOnHost(platform::Coroutine routine) {
    return Instance()->StartCoroutine(std::move(routine));
}

void CoroutineHost::StopCoroutineOnHost(const platform::CoroutineHandle& handle) {
    Instance()->StopCoroutine(handle);
}

}  // namespace corvane
