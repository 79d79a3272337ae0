/*
 * Simulates a store client in memory: calls are recorded in StoreClientState and answered from it.
 * Init() opens the gate that EnterClient() checks at the start of most calls, and the same gate
 * reports queued warnings before the call does its work. Overlay records wait in a queue until
 * RunCallbacks() hands them to the handlers whose registrations are still alive. The state holds
 * handlers weakly, so the caller's registration object decides how long each one lives.
 */
#include "platform/store/StoreClient.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/StaticState.h"
#include "platform/store/StoreClientState.h"

namespace corvane::platform {

StoreClientState& StoreClientState::Get() {
    static StaticHolder<StoreClientState> holder;
    return holder.Get();
}

namespace {

// Every call into a running client: check it is up, then let it report its queued warnings through the hook
// (they wait while no hook is set).
StoreClientState& EnterClient(const char* call) {
    auto& state = StoreClientState::Get();
    if (!state.initialized) {
        throw InvalidOperationError(std::string("The store client is not initialised (") + call + ")");
    }
    if (state.warningHook && !state.pendingWarnings.empty()) {
        // The queue is emptied before the hook runs, so a hook that calls back into the client
        // does not get the same warnings again.
        std::vector<std::pair<int, std::string>> warnings;
        warnings.swap(state.pendingWarnings);
        // A copy is called because the hook may replace itself or shut the client down, which
        // would destroy the stored function while it runs.
        const StoreWarningHook hook = state.warningHook;
        for (const auto& warning : warnings) {
            Engine::Guard(nullptr, [&hook, &warning] { hook(warning.first, warning.second); });
        }
    }
    return state;
}

}  // namespace

bool StoreClient::Init() {
    auto& state = StoreClientState::Get();
    // The configured result matters only while the client is down; once up, Init() stays true even
    // if that result is set to false.
    if (!state.initialized && state.initResult) {
        state.initialized = true;
    }
    return state.initialized;
}

void StoreClient::Shutdown() {
    auto& state = StoreClientState::Get();
    // Overlay handlers are left in place, so live registrations work again after another Init().
    state.initialized = false;
    state.warningHook = nullptr;
    state.pendingWarnings.clear();
    state.pendingOverlay.clear();
}

void StoreClient::RunCallbacks() {
    auto& state = EnterClient("RunCallbacks");
    // Callbacks raised by handlers wait for the next frame.
    std::vector<StoreOverlayActivated> records;
    records.swap(state.pendingOverlay);
    for (const auto& record : records) {
        if (!StoreClientState::Get().initialized) {
            // The records not yet delivered are dropped with the local list.
            return;  // a handler shut the client down
        }
        // Strong copies are taken for each record, so handlers may register or unregister during
        // delivery. One unregistered midway still gets the current record; a new one starts with
        // the next.
        std::vector<std::shared_ptr<StoreOverlayHandler>> handlers;
        for (const auto& weak : StoreClientState::Get().overlayHandlers) {
            if (auto handler = weak.lock()) {
                handlers.push_back(std::move(handler));
            }
        }
        for (const auto& handler : handlers) {
            Engine::Guard(nullptr, [&handler, &record] { (*handler)(record); });
        }
    }
}

void StoreClient::SetWarningMessageHook(StoreWarningHook hook) {
    // EnterClient() runs before the assignment, so waiting warnings go to the old hook. If there
    // was none, they reach the new hook on the next client call.
    EnterClient("SetWarningMessageHook").warningHook = std::move(hook);
}

bool StoreClient::SetAchievement(const std::string& name) {
    auto& state = EnterClient("SetAchievement");
    if (name.empty()) {
        return false;
    }
    state.setAchievementCalls.push_back(name);
    // Setting "A", "B", "A" logs three calls but keeps two achievements.
    if (std::find(state.achievements.begin(), state.achievements.end(), name) == state.achievements.end()) {
        state.achievements.push_back(name);
    }
    return true;
}

bool StoreClient::StoreStats() {
    EnterClient("StoreStats").storeStatsCalls += 1;
    return true;
}

std::string StoreClient::GetCurrentGameLanguage() {
    return EnterClient("GetCurrentGameLanguage").language;
}

StoreCallbackRegistration StoreClient::RegisterOverlayActivated(StoreOverlayHandler handler) {
    if (!handler) {
        throw ArgumentNullError("handler");
    }
    auto& handlers = StoreClientState::Get().overlayHandlers;
    // Expired entries are cleared here, so repeated registering does not grow the list without
    // end.
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [](const auto& weak) { return weak.expired(); }),
                   handlers.end());
    auto shared = std::make_shared<StoreOverlayHandler>(std::move(handler));
    handlers.push_back(shared);
    return StoreCallbackRegistration(std::move(shared));
}

int StoreClient::MarshalledPackingSentinelSize() {
    return StoreClientState::Get().packingSentinelSize;
}

int StoreClient::MarshalledCallbackRecordSize() {
    return StoreClientState::Get().callbackRecordSize;
}

}  // namespace corvane::platform
