/*
 * Builds one record per screen size on first use and then serves count, name and record from that
 * stored list. Because the records are kept, repeated requests share them.
 */
#include "foundation/settings/ResolutionList.h"

#include "platform/core/Errors.h"
#include "platform/system/Screen.h"

namespace corvane {

using namespace corvane::platform;

int ResolutionList::Count() {
    EnsureBuilt();
    return static_cast<int>(options_.size());
}

int ResolutionList::DefaultIndex() {
    return Count() - 1;
}

std::string ResolutionList::GetName(int index) {
    EnsureBuilt();
    return At(index)->Name();
}

std::shared_ptr<const Setting<>> ResolutionList::GetOption(int index) {
    EnsureBuilt();
    return At(index);
}

void ResolutionList::Build() {
    // Build can also be called directly; clearing first makes that a rebuild and not a second set
    // of entries.
    options_.clear();
    int lastWidth = 0;
    int lastHeight = 0;
    // The screen lists each size once per refresh rate, next to each other: keep the first of each run.
    for (const Resolution& resolution : Screen::resolutions()) {
        // Compares only with the size kept last. The sizes 1280x720, 1280x720, 1920x1080 give two
        // entries, and the default index is then 1. The zero start values let the first real size
        // through.
        if (resolution.width != lastWidth || resolution.height != lastHeight) {
            options_.push_back(std::make_shared<ResolutionOption>(key, resolution));
            lastWidth = resolution.width;
            lastHeight = resolution.height;
        }
    }
    // Set even when the screen listed nothing, so an empty result is kept and not queried again.
    built_ = true;
}

void ResolutionList::EnsureBuilt() {
    if (!built_) {
        Build();
    }
}

const std::shared_ptr<const ResolutionOption>& ResolutionList::At(int index) {
    if (index < 0 || index >= static_cast<int>(options_.size())) {
        throw ArgumentOutOfRangeError("index", "Resolution index " + std::to_string(index) + " is outside the " +
                                                   std::to_string(options_.size()) + " resolutions of '" + name() +
                                                   "'.");
    }
    return options_[static_cast<std::size_t>(index)];
}

}  // namespace corvane
