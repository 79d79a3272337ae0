/*
 * Formats the messages for two failed container checks and throws them as typed errors; the caller
 * passes the container's name, so one pair of functions serves several container templates.
 */
#include "platform/jobs/NativeArray.h"

namespace corvane::platform::detail {

void ThrowNativeDisposed(const char* container) {
    throw InvalidOperationError(std::string("The ") + container +
                                " has been deallocated, it is not allowed to access it");
}

void ThrowNativeIndex(const char* container, long long index, long long length) {
    throw IndexOutOfRangeError("Index " + std::to_string(index) + " is out of range of '" + std::to_string(length) +
                               "' Length of the " + container + ".");
}

}  // namespace corvane::platform::detail
