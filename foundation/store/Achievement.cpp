/*
 * Unlocks one achievement through the store client, skipping the calls when the session is not
 * initialised.
 */
#include "foundation/store/Achievement.h"

#include "foundation/store/SteamSession.h"
#include "platform/core/Debug.h"
#include "platform/store/StoreClient.h"

namespace corvane {

using namespace corvane::platform;

void Achievement::Unlock() const {
    if (!SteamSession::Initialized()) {
        return;
    }
    Debug::Log(std::string(kUnlockPrefix) + ApiName);
    StoreClient::SetAchievement(ApiName);
    // Comes second so that the stored stats include the achievement just set.
    StoreClient::StoreStats();
}

}  // namespace corvane
