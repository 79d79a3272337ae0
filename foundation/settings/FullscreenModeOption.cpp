/*
 * Applies a screen mode straight to the engine and tells option lists, by the running platform,
 * whether to keep it.
 */
#include "foundation/settings/FullscreenModeOption.h"

#include "platform/system/Application.h"

namespace corvane {

using namespace corvane::platform;

void FullscreenModeOption::Apply() const {
    Screen::SetFullScreenMode(mode_);
}

bool FullscreenModeOption::IsSupported() const {
    switch (mode_) {
        case FullScreenMode::ExclusiveFullScreen:
            return Application::platform() == RuntimePlatform::WindowsPlayer;
        case FullScreenMode::MaximizedWindow:
            return Application::platform() == RuntimePlatform::OSXPlayer;
        case FullScreenMode::FullScreenWindow:
        case FullScreenMode::Windowed:
            return true;
    }
    // Reached only by a mode value that matches none of the cases above; it counts as supported.
    return true;
}

}  // namespace corvane
