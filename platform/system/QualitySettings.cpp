/*
 * Keeps the vertical sync count in one state object that getter and setter share through State().
 */
#include "platform/system/QualitySettings.h"

#include <algorithm>

#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {

struct QualityState {
    int vSyncCount = 1;
};

QualityState& State() {
    static StaticHolder<QualityState> holder;
    return holder.Get();
}

}  // namespace

int QualitySettings::vSyncCount() {
    return State().vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    // Clamping on write (-1 becomes 0, 9 becomes 4) lets the getter return the field unchecked.
    State().vSyncCount = std::clamp(count, 0, 4);
}

}  // namespace corvane::platform
