/*
 * Plays the chapter route by driving a keyboard and a mouse of its own through the input system.
 * Each Update adds real time to the current step's clock and runs the steps that are due; Run
 * turns a step into input, a log line or a quit request. Waits look at the state of the game
 * through Holds, and a wait that outlasts the patience ends the route through GiveUp. Progress and
 * the held controls live in one Runtime, which Update, Run and GiveUp share.
 */
#include "host/demo/ScriptedPlayer.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/scenes/SceneLoader.h"
#include "frontend/menu/MenuStack.h"
#include "host/demo/ChapterRoute.h"
#include "host/demo/DemoContent.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/system/Application.h"
#include "platform/system/Format.h"
#include "platform/ui/EventSystem.h"
#include "player/grab/Grabber.h"
#include "player/movement/PlayerMover.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

constexpr const char* kLogPrefix = "[Demo] ";
// The longest any wait of the route lasts before the script gives up.
constexpr float kPatienceSeconds = 10.0f;

// Plays the chapter route: each step waits its delay in real time (the death slows the game's clock), then
// acts; waits hold the route until their condition is true.
class ScriptedPlayer : public Behaviour {
public:
    void Awake() override {
        keyboard_ = InputSystem::AddDevice<Keyboard>();
        mouse_ = InputSystem::AddDevice<Mouse>();
    }
    // Lets go of held controls, so that none stays pressed once the script no longer runs to
    // release it.
    void OnDisable() override { ReleaseHeld(); }
    void Update() override {
        const std::vector<RouteStep>& route = ChapterRoute();
        runtime_->elapsed += Time::unscaledDeltaTime();
        // A loop, so that steps without a delay run in the same frame as the one before. The clock
        // restarts at zero after each step and time left over is dropped: a delay of 0.5 s met at
        // 0.51 s does not shorten the next.
        while (runtime_->next < route.size()) {
            const RouteStep& step = route[runtime_->next];
            if (runtime_->elapsed < step.delay) {
                return;
            }
            if (step.action == RouteAction::WaitUntil && !Holds(step)) {
                // Patience counts from the end of the delay: a wait with a delay of 2 s gives up
                // once its clock passes 12 s.
                if (runtime_->elapsed - step.delay > kPatienceSeconds) {
                    GiveUp(step);
                }
                return;
            }
            Run(step);
            // Resume looks for the active scene's wait among the later steps, so the route cannot
            // go backwards and replay steps.
            runtime_->next = step.action == RouteAction::Resume ? SceneStep(runtime_->next + 1) : runtime_->next + 1;
            runtime_->elapsed = 0.0f;
        }
    }

private:
    struct Runtime {
        // Index of the step to run next; the route's size means that the route is over.
        std::size_t next = 0;
        float elapsed = 0.0f;
        // Controls pressed and not yet released. These are plain pointers that own nothing and are
        // matched by address.
        std::vector<InputControl*> held;
    };

    static void Say(const std::string& text) { Debug::Log(kLogPrefix + text); }

    bool Holds(const RouteStep& step) {
        switch (step.condition) {
            case RouteCondition::None:
                return true;
            case RouteCondition::PlayerReady:
                // Both parts are needed: a player may be found while a load is still running, and
                // the loader may be idle with no player there.
                return !SceneLoader::IsLoading() && Engine::Current().FindObjectOfType<PlayerMover>();
            case RouteCondition::SceneActive:
                // For this condition `control` carries a scene name rather than an input control.
                return SceneManager::GetActiveScene().name() == step.control;
            case RouteCondition::MenuOpen:
                return MenuStack::IsAnyOpen();
            case RouteCondition::Holding: {
                const Ref<Grabber> grabber = Engine::Current().FindObjectOfType<Grabber>();
                return grabber && grabber->IsHolding();
            }
            case RouteCondition::PastX:
                return PlayerAt([&](const Vector3& at) { return at.x >= step.value.x; });
            case RouteCondition::PastZ:
                return PlayerAt([&](const Vector3& at) { return at.z >= step.value.z; });
            case RouteCondition::Near:
                // The distance is taken in all three axes, so a difference in height counts
                // towards the half unit too.
                return PlayerAt([&](const Vector3& at) { return Vector3::Distance(at, step.value) <= 0.5f; });
        }
        return false;
    }

    // Looks the player up on each call instead of keeping a reference. Without a player the answer
    // is false, so a position wait goes on holding until one exists or patience runs out.
    template <class Test>
    static bool PlayerAt(const Test& test) {
        const Ref<PlayerMover> player = Engine::Current().FindObjectOfType<PlayerMover>();
        return player && test(player->transform()->position());
    }

    // The index of the wait for the active scene, or `from` when the route has none.
    static std::size_t SceneStep(std::size_t from) {
        const std::vector<RouteStep>& route = ChapterRoute();
        const std::string active = SceneManager::GetActiveScene().name();
        // With Resume at index 5 the search starts at 6; when no later step names the active
        // scene, the route simply goes on at 6.
        for (std::size_t i = from; i < route.size(); ++i) {
            if (route[i].condition == RouteCondition::SceneActive && active == route[i].control) {
                return i;
            }
        }
        return from;
    }

    InputControl& Control(const std::string& name) {
        // The ending decides the device: "leftButton" would go to the mouse, any name without
        // "Button" at its end to the keyboard. The mouse's "delta" does not fit that rule, so Look
        // asks the mouse directly.
        if (name.ends_with("Button")) {
            return mouse_->GetChildControl(name);
        }
        return keyboard_->GetChildControl(name);
    }

    void Run(const RouteStep& step) {
        // An empty line means that the step logs nothing; the pointer itself must not be null.
        if (*step.line != '\0') {
            Say(step.line);
        }
        switch (step.action) {
            case RouteAction::Say:
            // Nothing left to do here: Update has already checked the wait, and it makes the jump
            // for Resume after this call.
            case RouteAction::WaitUntil:
            case RouteAction::Resume:
                break;
            case RouteAction::Quit:
                Application::Quit();
                break;
            case RouteAction::Press:
                InputDriver::Press(Control(step.control));
                // Remembered so that ReleaseHeld can undo the press if the route stops before its
                // Release step.
                runtime_->held.push_back(&Control(step.control));
                break;
            case RouteAction::Release:
                InputDriver::Release(Control(step.control));
                std::erase(runtime_->held, &Control(step.control));
                break;
            case RouteAction::Tap:
                InputDriver::Press(Control(step.control));
                // Asks for the release two frames ahead, frame 102 for a tap in frame 100. With
                // the release already requested, the control is not added to `held`.
                InputDriver::Release(Control(step.control), Time::frameCount() + 2);
                break;
            case RouteAction::Look:
                InputDriver::Move(mouse_->GetChildControl("delta"), {step.value.x, step.value.y});
                break;
            case RouteAction::Submit:
                // Without a current event system the submit is dropped and the route moves on, so
                // a step that needs one should follow a wait.
                if (const Ref<EventSystem> events = EventSystem::current()) {
                    events->SendSubmit();
                }
                break;
        }
    }

    void GiveUp(const RouteStep& step) {
        // Logged before `next` is overwritten, counting steps from 1: index 4 is reported as step
        // 5. A step without a line is identified by its control.
        Debug::LogWarning(Format("{0}the route stopped at step {1}: the game did not get there ({2})", kLogPrefix,
                                 runtime_->next + 1, *step.line != '\0' ? step.line : step.control));
        // Moves past the last step, so later updates find nothing to run. The held controls are
        // released as well, since their Release steps will not come.
        runtime_->next = ChapterRoute().size();
        ReleaseHeld();
    }

    void ReleaseHeld() {
        for (InputControl* control : runtime_->held) {
            InputDriver::Release(*control);
        }
        // Cleared so that a second call, such as OnDisable after GiveUp, releases nothing twice.
        runtime_->held.clear();
    }

    std::shared_ptr<Keyboard> keyboard_;
    std::shared_ptr<Mouse> mouse_;
    ResetOnCopy<Runtime> runtime_;
};

}  // namespace

void CreateScriptedPlayer() {
    // With scripted input off no object is made and no extra devices are added.
    if (!ScriptedInputEnabled()) {
        return;
    }
    GameObject::Create("Scripted Player")->AddComponent<ScriptedPlayer>();
}

}  // namespace corvane::demo
