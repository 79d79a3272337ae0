/*
 * Keeps the cursor's lock mode and visibility in one StaticHolder-backed state, unlocked and
 * visible at first. The setters just store their value, and neither setting changes the other.
 */
#include "platform/system/Cursor.h"

#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {

struct CursorState {
    CursorLockMode lockState = CursorLockMode::None;
    bool visible = true;
};

CursorState& State() {
    static StaticHolder<CursorState> holder;
    return holder.Get();
}

}  // namespace

CursorLockMode Cursor::lockState() {
    return State().lockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
    State().lockState = mode;
}
bool Cursor::visible() {
    return State().visible;
}
void Cursor::SetVisible(bool visible) {
    State().visible = visible;
}

}  // namespace corvane::platform
