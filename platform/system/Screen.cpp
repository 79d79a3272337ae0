/*
 * Holds the display settings as plain values in one shared DisplayState: setters write to it and
 * getters read from it, with no call to a window or display here. The list of resolutions and the
 * current resolution are independent, so replacing the list leaves the current size alone, and
 * SetResolution accepts sizes the list does not hold.
 */
#include "platform/system/Screen.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {

struct DisplayState {
    std::vector<Resolution> resolutions{
        {1280, 720, {60, 1}},
        {1920, 1080, {60, 1}},
    };
    int width = 1920;
    int height = 1080;
    RefreshRate refreshRate{60, 1};
    FullScreenMode mode = FullScreenMode::FullScreenWindow;
};

DisplayState& State() {
    static StaticHolder<DisplayState> holder;
    return holder.Get();
}

}  // namespace

std::vector<Resolution> Screen::resolutions() {
    return State().resolutions;
}
void Screen::SetResolutions(std::vector<Resolution> resolutions) {
    State().resolutions = std::move(resolutions);
}

Resolution Screen::currentResolution() {
    const auto& state = State();
    return Resolution{state.width, state.height, state.refreshRate};
}

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

FullScreenMode Screen::fullScreenMode() {
    return State().mode;
}
void Screen::SetFullScreenMode(FullScreenMode mode) {
    State().mode = mode;
}

// Both sizes are checked before the first write, so a rejected call leaves the earlier size, mode
// and refresh rate intact.
void Screen::SetResolution(int width, int height, FullScreenMode mode, RefreshRate preferredRefreshRate) {
    if (width <= 0) {
        throw ArgumentOutOfRangeError("width", "Width must be positive, was " + std::to_string(width) + ".");
    }
    if (height <= 0) {
        throw ArgumentOutOfRangeError("height", "Height must be positive, was " + std::to_string(height) + ".");
    }
    auto& state = State();
    state.width = width;
    state.height = height;
    state.mode = mode;
    // A rate with a zero in either part counts as no preference: passing {0, 1} while {60, 1} is
    // set keeps {60, 1}.
    if (preferredRefreshRate.numerator != 0 && preferredRefreshRate.denominator != 0) {
        state.refreshRate = preferredRefreshRate;
    }
}

}  // namespace corvane::platform
