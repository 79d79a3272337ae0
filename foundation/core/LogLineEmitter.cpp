/*
 * Sends one fixed text to the platform's log, whatever the sender.
 */
#include "foundation/core/LogLineEmitter.h"

#include "platform/core/Debug.h"

namespace corvane {

void LogLineEmitter::Emit(const platform::Object* /*sender*/) {
    platform::Debug::Log(kLine);
}

}  // namespace corvane
