#pragma once

#include "platform/system/Cursor.h"

namespace corvane {

// One owner's wish for the cursor: a lock mode and how much it counts.
struct CursorLockRequest {
    int Priority;
    platform::CursorLockMode Mode;

    CursorLockRequest(platform::CursorLockMode mode, int priority) : Priority(priority), Mode(mode) {}
};

}  // namespace corvane
