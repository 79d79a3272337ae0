/*
 * Names a screen size and applies it to the engine.
 */
#include "foundation/settings/ResolutionOption.h"

#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

std::string ResolutionOption::Name() const {
    return Format("{0} x {1}", resolution_.width, resolution_.height);
}

void ResolutionOption::Apply() const {
    // The mode is read at apply time, so a screen mode applied earlier stays in force.
    Screen::SetResolution(resolution_.width, resolution_.height, Screen::fullScreenMode(), RefreshRate{0, 1});
}

}  // namespace corvane
