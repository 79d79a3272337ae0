#pragma once

#include <string>
#include <vector>

namespace corvane::platform {

// The test-facing side of the store client.
class StoreTestView {
public:
    // What the next Init answers (true unless set).
    static void SetInitResult(bool succeeds);
    static bool IsInitialized();
    static void SetLanguage(std::string language);
    static void SetMarshalledSizes(int packingSentinel, int callbackRecord);

    // Queues an overlay callback for the next RunCallbacks; false (nothing queued) while not initialised.
    static bool TriggerOverlay(bool active);
    // Queues a warning that the client reports through the hook during its next call.
    static void QueueWarning(int severity, std::string text);

    // Achievements set, distinct, in the order first set; every SetAchievement call; StoreStats calls.
    static const std::vector<std::string>& Achievements();
    static bool IsAchievementSet(const std::string& name);
    static const std::vector<std::string>& SetAchievementCalls();
    static int StoreStatsCalls();
};

}  // namespace corvane::platform
