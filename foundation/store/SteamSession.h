#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/store/StoreCallback.h"
#include "platform/store/StoreClient.h"

namespace corvane {

// The connection to the store client: made on first use, dispatches the client's callbacks once a frame,
// forwards its warnings to the log, opens the pause menu when the overlay opens, and shuts the client down when
// destroyed. Its object survives scene unloads: the client may be initialised only once per run, so a
// connection lost with a scene could never be made again.
class SteamSession : public platform::Behaviour {
public:
    static constexpr const char* kObjectName = "Steam Session";
    static constexpr const char* kPackingError = "Steam wrapper packing does not match the platform: ";
    static constexpr const char* kInitError = "Steam API failed to initialise: is the Steam client running?";
    static constexpr const char* kInitialisedTwiceMessage = "Tried to initialise the Steam API twice in one run";
    static constexpr const char* kOverlayOpenedLine = "Steam overlay opened";
    static constexpr const char* kOverlayClosedLine = "Steam overlay closed";

    // Raised once the client was initialised by a connection's awake.
    static platform::StaticEvent<> ApiReady;

    SteamSession() = default;

    // Both create the connection object (in the active scene) when no live connection exists.
    static bool Initialized();
    static platform::Ref<SteamSession> Instance();

    // The start-of-run reset: clears the initialised-once flag and the instance.
    static void ResetStatics();

    static void OnOverlayActivated(const platform::StoreOverlayActivated& record);
    static void DebugTextHook(int severity, const std::string& text);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    bool initialized() const { return runtime_->initialized; }

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        bool initialized = false;
        bool warningHookSet = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
