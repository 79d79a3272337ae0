/*
 * Lets tests play the part of the store: they choose its answers, queue events and read back what
 * the game did. It works directly on StoreClientState, so these calls need no initialised client
 * and never trigger the warning hook. Queued items reach the game only through later StoreClient
 * calls.
 */
#include "platform/store/StoreTestView.h"

#include <algorithm>

#include "platform/store/StoreClientState.h"

namespace corvane::platform {

void StoreTestView::SetInitResult(bool succeeds) {
    // A client that is already initialised stays so; the new answer counts after a Shutdown().
    StoreClientState::Get().initResult = succeeds;
}

bool StoreTestView::IsInitialized() {
    return StoreClientState::Get().initialized;
}

void StoreTestView::SetLanguage(std::string language) {
    StoreClientState::Get().language = std::move(language);
}

void StoreTestView::SetMarshalledSizes(int packingSentinel, int callbackRecord) {
    auto& state = StoreClientState::Get();
    state.packingSentinelSize = packingSentinel;
    state.callbackRecordSize = callbackRecord;
}

bool StoreTestView::TriggerOverlay(bool active) {
    auto& state = StoreClientState::Get();
    if (!state.initialized) {
        return false;
    }
    state.pendingOverlay.push_back(StoreOverlayActivated{static_cast<std::uint8_t>(active ? 1 : 0)});
    return true;
}

void StoreTestView::QueueWarning(int severity, std::string text) {
    // Unlike overlay records, warnings are accepted before Init() and then wait; Shutdown()
    // discards them.
    StoreClientState::Get().pendingWarnings.emplace_back(severity, std::move(text));
}

// The reference follows the live list, so later achievements appear in it.
const std::vector<std::string>& StoreTestView::Achievements() {
    return StoreClientState::Get().achievements;
}

bool StoreTestView::IsAchievementSet(const std::string& name) {
    const auto& achievements = Achievements();
    return std::find(achievements.begin(), achievements.end(), name) != achievements.end();
}

const std::vector<std::string>& StoreTestView::SetAchievementCalls() {
    return StoreClientState::Get().setAchievementCalls;
}

int StoreTestView::StoreStatsCalls() {
    return StoreClientState::Get().storeStatsCalls;
}

}  // namespace corvane::platform
