#include "host/demo/ScriptedPlayer.h"

#include <functional>
#include <memory>
#include <string>

#include "foundation/levels/LevelSceneRequest.h"
#include "host/demo/DemoLevels.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/system/Format.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/grab/Grabber.h"
#include "player/movement/PlayerMover.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

constexpr const char* kLogPrefix = "[Demo] ";
// The longest any step waits for the game before the script gives up.
constexpr float kPatienceSeconds = 10.0f;

class ScriptedPlayer : public Behaviour {
public:
    void Awake() override {
        keyboard_ = InputSystem::AddDevice<Keyboard>();
        mouse_ = InputSystem::AddDevice<Mouse>();
    }
    void OnEnable() override { LevelSceneRequest::LevelReady.Add(this, &ScriptedPlayer::OnLevelReady); }
    void OnDisable() override { LevelSceneRequest::LevelReady.Remove(this, &ScriptedPlayer::OnLevelReady); }
    void Start() override { StartCoroutine(Play()); }

private:
    void OnLevelReady(std::shared_ptr<LevelSceneRequest> /*request*/) { levelReady_ = true; }

    static void Say(const std::string& text) { Debug::Log(kLogPrefix + text); }
    static bool InScene(const char* scene) { return SceneManager::GetActiveScene().name() == scene; }

    // Waits until the test holds or the patience runs out; false then.
    static Coroutine WaitFor(std::function<bool()> test, bool& held) {
        const float until = Time::time() + kPatienceSeconds;
        co_await WaitUntil([&test, until] { return test() || Time::time() > until; });
        held = test();
    }

    static std::string Where(const Ref<Transform>& transform) {
        const Vector3 at = transform->position();
        return Format("({0:F1}, {1:F1}, {2:F1})", at.x, at.y, at.z);
    }

    static void SayWhereThePillarAndThePlayerStand() {
        for (const Ref<ExchangeableObject>& prop : Engine::Current().FindObjectsOfType<ExchangeableObject>()) {
            if (prop->name() == kPillarName) {
                Say("the pillar stands at " + Where(prop->transform()));
            }
        }
        if (const Ref<PlayerMover> player = Engine::Current().FindObjectOfType<PlayerMover>()) {
            Say("the player stands at " + Where(player->transform()));
        }
    }

    void Tap(InputControl& control) {
        InputDriver::Press(control);
        InputDriver::Release(control, Time::frameCount() + 2);
    }

    Coroutine Play() {
        InputControl& forward = keyboard_->GetChildControl("w");
        InputControl& right = keyboard_->GetChildControl("d");
        InputControl& use = keyboard_->GetChildControl("e");
        InputControl& exchange = mouse_->GetChildControl("leftButton");
        bool reached = false;

        co_await WaitFor([this] { return levelReady_; }, reached);
        if (!reached) {
            co_return;
        }
        co_await WaitForSeconds(0.5f);
        Say("walking through the loading scene's door");
        InputDriver::Press(forward);
        co_await WaitFor([] { return InScene(kFirstLevelScene); }, reached);
        InputDriver::Release(forward);
        if (!reached) {
            Say("the first level did not open");
            co_return;
        }

        co_await WaitForSeconds(1.0f);
        Say("exchanging places with the pillar ahead");
        Tap(exchange);
        co_await WaitForSeconds(1.5f);
        SayWhereThePillarAndThePlayerStand();

        Say("picking up the crate on the pedestal");
        Tap(use);
        co_await WaitForSeconds(0.25f);
        const Ref<Grabber> grabber = Engine::Current().FindObjectOfType<Grabber>();
        if (grabber && grabber->IsHolding()) {
            Say("carrying the crate");
        }
        Say("stepping around the pedestal and on into the exit");
        InputDriver::Press(right);
        co_await WaitForSeconds(0.4f);
        InputDriver::Release(right);
        InputDriver::Press(forward);
        co_await WaitFor([] { return InScene(kSecondLevelScene); }, reached);
        InputDriver::Release(forward);
        Say(reached ? "arrived in the second level" : "the second level did not open");
    }

    std::shared_ptr<Keyboard> keyboard_;
    std::shared_ptr<Mouse> mouse_;
    bool levelReady_ = false;
};

}  // namespace

void CreateScriptedPlayer() {
    GameObject::Create("Scripted Player")->AddComponent<ScriptedPlayer>();
}

}  // namespace corvane::demo
