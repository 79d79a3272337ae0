#pragma once

#include <cstdint>
#include <vector>

namespace corvane::platform {

enum class FullScreenMode {
    ExclusiveFullScreen = 0,
    FullScreenWindow = 1,
    MaximizedWindow = 2,
    Windowed = 3,
};

// A refresh rate as a ratio; {0, 1} asks for the display's own rate.
struct RefreshRate {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 1;
    double value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
};

struct Resolution {
    int width = 0;
    int height = 0;
    RefreshRate refreshRateRatio;
};

// The display state the player reports and the game sets. The display itself is simulated: tests (and the
// host) say which resolutions it offers and read back what was set.
class Screen {
public:
    // The display's full-screen resolutions, as the engine lists them (smallest first).
    static std::vector<Resolution> resolutions();
    static void SetResolutions(std::vector<Resolution> resolutions);

    static Resolution currentResolution();
    static int width();
    static int height();

    static FullScreenMode fullScreenMode();
    static void SetFullScreenMode(FullScreenMode mode);

    // Sizes must be positive (ArgumentOutOfRangeError otherwise).
    static void SetResolution(int width, int height, FullScreenMode mode,
                              RefreshRate preferredRefreshRate = RefreshRate{});
};

}  // namespace corvane::platform
