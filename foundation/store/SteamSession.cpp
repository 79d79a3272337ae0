/*
 * Owns the single store-client connection and its lifetime. Instance() creates the session on
 * demand, and Awake claims the shared statics, initialises the client and raises ApiReady;
 * OnEnable then hooks up warnings and the overlay callback, Update pumps callbacks, and OnDestroy
 * shuts the client down. The instance, the once-per-run flag and the overlay registration are
 * shared by all sessions, while whether the client came up is kept per component.
 */
#include "foundation/store/SteamSession.h"

#include <string>

#include "frontend/pause/PauseMenuController.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"

namespace corvane {

using namespace corvane::platform;

namespace {
// Awake compares these with the sizes in bytes that the store client reports; a mismatch is logged
// but does not stop initialisation.
constexpr int kPackingSentinelSize = 32;
constexpr int kCallbackRecordSize = 616;

struct SessionStatics {
    Ref<SteamSession> instance;
    bool initializedOnce = false;
    StoreCallbackRegistration overlayCallback;
};

SessionStatics& Statics() {
    static StaticHolder<SessionStatics> statics;
    return statics.Get();
}

[[maybe_unused]] const bool kResetAtStartup = StartupHooks::Register(&SteamSession::ResetStatics);
}  // namespace

StaticEvent<> SteamSession::ApiReady;

Ref<SteamSession> SteamSession::Instance() {
    auto& statics = Statics();
    if (!statics.instance) {
        // Awake runs inside AddComponent and becomes the instance.
        auto created = GameObject::Create(kObjectName)->AddComponent<SteamSession>();
        if (!statics.instance) {
            statics.instance = created;
        }
    }
    return statics.instance;
}

bool SteamSession::Initialized() {
    return Instance()->runtime_->initialized;
}

void SteamSession::ResetStatics() {
    auto& statics = Statics();
    statics.initializedOnce = false;
    statics.instance = Ref<SteamSession>();
}

void SteamSession::Awake() {
    auto& statics = Statics();
    const Ref<SteamSession> self(this);
    // A second session destroys its own object. It never initialises the client, so its OnEnable
    // and OnDestroy leave the connection alone.
    if (statics.instance && statics.instance != self) {
        platform::Destroy(gameObject());
        return;
    }
    statics.instance = self;
    if (!transform()->parent()) {
        DontDestroyOnLoad(*gameObject());
    }
    // OnDestroy clears the instance but not this flag, so a session made after a successful one
    // was destroyed stops here until ResetStatics runs.
    if (statics.initializedOnce) {
        throw Exception(kInitialisedTwiceMessage);
    }
    const int sentinelSize = StoreClient::MarshalledPackingSentinelSize();
    const int recordSize = StoreClient::MarshalledCallbackRecordSize();
    if (sentinelSize != kPackingSentinelSize || recordSize != kCallbackRecordSize) {
        Debug::LogError(
            std::string(kPackingError) + std::to_string(sentinelSize) + " and " + std::to_string(recordSize) + " bytes",
            this);
    }
    runtime_->initialized = StoreClient::Init();
    // The failed session stays the instance, so later Initialized() calls return false without
    // trying again.
    if (!runtime_->initialized) {
        Debug::LogError(kInitError, this);
        return;
    }
    // Handlers run inside this call and already see Initialized() return true.
    ApiReady.Raise();
    statics.initializedOnce = true;
}

void SteamSession::OnEnable() {
    auto& statics = Statics();
    if (!statics.instance) {
        statics.instance = Ref<SteamSession>(this);
    }
    if (!runtime_->initialized) {
        return;
    }
    // Disabling and enabling again must not install the hook twice.
    if (!runtime_->warningHookSet) {
        runtime_->warningHookSet = true;
        StoreClient::SetWarningMessageHook(&SteamSession::DebugTextHook);
    }
    statics.overlayCallback = StoreClient::RegisterOverlayActivated(&SteamSession::OnOverlayActivated);
}

void SteamSession::Update() {
    if (runtime_->initialized) {
        StoreClient::RunCallbacks();
    }
}

void SteamSession::OnDestroy() {
    auto& statics = Statics();
    if (statics.instance != Ref<SteamSession>(this)) {
        return;
    }
    statics.instance = Ref<SteamSession>();
    if (!runtime_->initialized) {
        return;
    }
    ApiReady.Clear();
    // The handlers reach the game through class-wide state only, but nothing should be delivered once shut down.
    statics.overlayCallback.Unregister();
    StoreClient::Shutdown();
}

void SteamSession::OnOverlayActivated(const StoreOverlayActivated& record) {
    if (record.active == 0) {
        Debug::Log(kOverlayClosedLine);
        return;
    }
    // When no pause menu is found, the opening is only logged.
    if (auto controller = Engine::Current().FindObjectOfType<PauseMenuController>()) {
        controller->Open();
    }
    Debug::Log(kOverlayOpenedLine);
}

// The severity is dropped: each message is logged as a warning.
void SteamSession::DebugTextHook(int, const std::string& text) {
    Debug::LogWarning(text);
}

}  // namespace corvane
