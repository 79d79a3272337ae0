#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/StoreCallback.h"
#include "platform/store/StoreClient.h"

namespace corvane::platform {

// The store client's class-wide state (and what the test view sets and reads); reset by each new Engine.
struct StoreClientState {
    static StoreClientState& Get();

    bool initResult = true;
    bool initialized = false;
    std::string language = "english";
    StoreWarningHook warningHook;
    std::vector<std::pair<int, std::string>> pendingWarnings;
    std::vector<StoreOverlayActivated> pendingOverlay;
    std::vector<std::weak_ptr<StoreOverlayHandler>> overlayHandlers;
    std::vector<std::string> achievements;         // distinct, in the order first set
    std::vector<std::string> setAchievementCalls;  // every accepted call
    int storeStatsCalls = 0;
    int packingSentinelSize = 32;
    int callbackRecordSize = 616;
};

}  // namespace corvane::platform
