#pragma once

namespace corvane::platform {

// The quality settings the game touches.
class QualitySettings {
public:
    // 0 turns vertical sync off; 1 to 4 wait that many blanks per frame. Other values are clamped.
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace corvane::platform
