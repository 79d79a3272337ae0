#pragma once

#include <functional>
#include <string>

#include "platform/store/StoreCallback.h"

namespace corvane::platform {

// The store client's warning hook: severity (0 message, 1 warning) and text.
using StoreWarningHook = std::function<void(int severity, const std::string& text)>;

// The store client, as the game reaches it through its wrapper. Everything runs on the main thread: callbacks
// are delivered only by RunCallbacks, which the game calls once a frame; the warning hook is called from inside
// the client's calls. Calls other than Init, Shutdown and callback registration need an initialised client
// and throw InvalidOperationError otherwise. Class-wide state, reset by each new Engine.
class StoreClient {
public:
    // Connects to the client, obtains its interfaces and switches to manual callback dispatch. False when the
    // client is not running; true again when already initialised.
    static bool Init();
    static void Shutdown();

    // One manual-dispatch frame: every pending callback goes to its registered handlers, in arrival order.
    static void RunCallbacks();

    static void SetWarningMessageHook(StoreWarningHook hook);

    // Both return the client's answer; the achievement is set locally, StoreStats sends it to the store.
    static bool SetAchievement(const std::string& name);
    static bool StoreStats();

    // The store's name of the language the user plays in ("english", "german", ...).
    static std::string GetCurrentGameLanguage();

    // Registered until the returned registration is destroyed or unregistered; works before Init.
    static StoreCallbackRegistration RegisterOverlayActivated(StoreOverlayHandler handler);

    // The wrapper's marshalled sizes of its packing-sentinel record and of one callback record; a wrapper
    // built with the right packing reports 32 and 616.
    static int MarshalledPackingSentinelSize();
    static int MarshalledCallbackRecordSize();
};

}  // namespace corvane::platform
