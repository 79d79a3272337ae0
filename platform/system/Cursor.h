#pragma once

namespace corvane::platform {

enum class CursorLockMode {
    None = 0,
    Locked = 1,
    Confined = 2,
};

// The hardware cursor's state as the game sets it; headless, so it is only recorded.
class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace corvane::platform
