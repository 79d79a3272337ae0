/*
 * Puts five prompt conditions through one shared contract, then tests what is particular to some
 * of them. The contract works on a condition, a function that raises its event and one that counts
 * the handlers, so the same tests serve a button, a lock, a manager or a key. Begin subscribes, an
 * event then meets the condition for good, and End unsubscribes. The later tests cover a disabled
 * button, the search for a manager and an action whose key is already down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Errors.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "player/bodies/LockableBody.h"
#include "player/exchange/ExchangeManager.h"
#include "puzzle/prompts/ExchangeEventListener.h"
#include "puzzle/prompts/GatedPushButtonListener.h"
#include "puzzle/prompts/InputActionListener.h"
#include "puzzle/prompts/LockEventListener.h"
#include "puzzle/prompts/PushButtonListener.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

using PromptConditionTest = EngineFixture;

// Selects the condition under test. A new value needs a case in Wire, in Unwired and in the name
// function, and an entry in the list of values, without which no test runs for it.
enum class Listener { PushButton, GatedPushButton, LockEvent, ExchangeEvent, InputAction };

// A prompt condition wired to a source of its own: how to raise the event it listens to, and how many handlers
// the source holds.
struct WiredCondition {
    Ref<PromptCondition> condition;
    std::function<void()> raise;
    std::function<std::size_t()> handlers;
};

// Every listener keeps the conditions' shared contract.
class ListenerContractTest : public EngineFixture, public ::testing::WithParamInterface<Listener> {
protected:
    // The returned functions hold their own copies of the source's reference, so they go on
    // working when the locals of this method are gone.
    WiredCondition Wire() {
        switch (GetParam()) {
            case Listener::PushButton: {
                auto button = MakeComponent<PushButton>("Button");
                auto condition = MakeComponent<PushButtonListener>("Condition");
                condition->Button = button;
                return {condition, [button] { button->Press(); }, [button] { return button->Pressed.Count(); }};
            }
            case Listener::GatedPushButton: {
                auto button = MakeComponent<GatedPushButton>("Gate");
                auto condition = MakeComponent<GatedPushButtonListener>("Condition");
                condition->Button = button;
                return {condition, [button] { button->Press(); }, [button] { return button->Pressed.Count(); }};
            }
            case Listener::LockEvent: {
                auto body = MakeComponent<LockableBody>("Body");
                auto condition = MakeComponent<LockEventListener>("Condition");
                condition->Body = body;
                // Raising the event directly is enough, so no locking has to take place.
                return {condition, [body] { body->Locked.Raise(*body); }, [body] { return body->Locked.Count(); }};
            }
            case Listener::ExchangeEvent: {
                auto manager = MakeComponent<ExchangeManager>("Manager");
                // No source is set here: the condition looks for a manager itself in Begin, so one
                // has to exist by then.
                auto condition = MakeComponent<ExchangeEventListener>("Condition");
                return {condition, [manager] { manager->RequestQueued.Raise(); },
                        [manager] { return manager->RequestQueued.Count(); }};
            }
            case Listener::InputAction: {
                auto action = InputActionReference::Create(
                    std::make_shared<InputAction>("Use", InputActionType::Button, "<Keyboard>/e"));
                auto condition = MakeComponent<InputActionListener>("Condition");
                condition->Action = action;
                return {condition,
                        [this] {
                            // One raise is a press and a release, each followed by a frame in
                            // which the input is read. The key ends up released, so the next raise
                            // is a new press. The function uses the fixture's keyboard and Tick,
                            // so it must not outlive the test.
                            InputDriver::Press(keyboard->GetChildControl("e"));
                            Tick();
                            InputDriver::Release(keyboard->GetChildControl("e"));
                            Tick();
                        },
                        [action] { return action->action()->performed.Count(); }};
            }
        }
        // The cases above return for each value of Listener; this return covers the path after the
        // switch.
        return {};
    }

    // The same listener with no source set.
    Ref<PromptCondition> Unwired() {
        switch (GetParam()) {
            case Listener::PushButton:
                return MakeComponent<PushButtonListener>();
            case Listener::GatedPushButton:
                return MakeComponent<GatedPushButtonListener>();
            case Listener::LockEvent:
                return MakeComponent<LockEventListener>();
            case Listener::ExchangeEvent:
                // For this listener the missing source is a scene in which no ExchangeManager was
                // made.
                return MakeComponent<ExchangeEventListener>();
            case Listener::InputAction:
                return MakeComponent<InputActionListener>();
        }
        return {};
    }

    // Added for each listener, though just the input action needs it: its binding to the e key has
    // to find a keyboard.
    std::shared_ptr<Keyboard> keyboard = InputSystem::AddDevice<Keyboard>();
};

TEST_P(ListenerContractTest, AnEventBetweenBeginAndEndMeetsTheConditionForGood) {
    WiredCondition wired = Wire();
    wired.condition->Begin();
    EXPECT_FALSE(wired.condition->IsDone());
    wired.raise();
    EXPECT_TRUE(wired.condition->IsDone());
    wired.condition->End();
    EXPECT_EQ(wired.handlers(), 0u) << "End leaves the source";

    // No event is raised in this second round, so the condition can be done just because the state
    // outlasted both End and the new Begin. The handler must still be gone after the second End.
    wired.condition->Begin();  // reused by a later prompt: met from its start
    EXPECT_TRUE(wired.condition->IsDone());
    wired.condition->End();
    EXPECT_EQ(wired.handlers(), 0u);
}

TEST_P(ListenerContractTest, EventsBeforeBeginOrAfterEndDoNotCount) {
    WiredCondition wired = Wire();
    wired.raise();
    EXPECT_FALSE(wired.condition->IsDone()) << "before Begin";
    wired.condition->Begin();
    wired.condition->End();
    // For the input action this press does perform the action, since End leaves it enabled. What
    // keeps the condition unmet is that its handler is gone.
    wired.raise();
    EXPECT_FALSE(wired.condition->IsDone()) << "after End";
    EXPECT_EQ(wired.handlers(), 0u);
}

TEST_P(ListenerContractTest, AMissingSourceIsANullReferenceInBeginAndEndIsSafeAfterIt) {
    auto condition = Unwired();
    EXPECT_THROW(condition->Begin(), NullReferenceError);
    // The failed Begin left no subscription, so End has nothing to give up and must accept that.
    EXPECT_NO_THROW(condition->End());
}

// Three contract tests with five listeners make fifteen. GoogleTest builds each test's name from
// the string returned below, so the strings must be unique and hold no spaces or dashes. Without
// the function the tests would be told apart by an index.
INSTANTIATE_TEST_SUITE_P(Listeners, ListenerContractTest,
                         ::testing::Values(Listener::PushButton, Listener::GatedPushButton, Listener::LockEvent,
                                           Listener::ExchangeEvent, Listener::InputAction),
                         [](const ::testing::TestParamInfo<Listener>& info) {
                             switch (info.param) {
                                 case Listener::PushButton:
                                     return std::string("PushButton");
                                 case Listener::GatedPushButton:
                                     return std::string("GatedPushButton");
                                 case Listener::LockEvent:
                                     return std::string("LockEvent");
                                 case Listener::ExchangeEvent:
                                     return std::string("ExchangeEvent");
                                 case Listener::InputAction:
                                     return std::string("InputAction");
                             }
                             return std::string();
                         });

TEST_F(PromptConditionTest, APushButtonConditionStopsListeningAsAtItsEnd) {
    auto button = MakeComponent<PushButton>("Button");
    auto condition = MakeComponent<PushButtonListener>("Condition");
    condition->Button = button;
    condition->Begin();
    // Has the same effect on the source as End: the handler is gone at once, and the press that
    // follows reaches nobody.
    condition->StopListening();
    EXPECT_EQ(button->Pressed.Count(), 0u);
    button->Press();
    EXPECT_FALSE(condition->IsDone());
}

TEST_F(PromptConditionTest, AGatedButtonPressedWhileDisabledDoesNotMeetItsCondition) {
    auto button = MakeComponent<GatedPushButton>("Gate");
    auto condition = MakeComponent<GatedPushButtonListener>("Condition");
    condition->Button = button;
    condition->Begin();

    // Switches off the button and not the listening. The subscription stays, so the press after
    // the button is enabled again meets the condition without another Begin.
    condition->DisableButton();
    EXPECT_FALSE(button->enabled());
    button->Press();
    EXPECT_FALSE(condition->IsDone());

    button->SetEnabled(true);
    button->Press();
    EXPECT_TRUE(condition->IsDone());
}

TEST_F(PromptConditionTest, AnExchangeConditionFindsTheManagerAtEveryBegin) {
    auto condition = MakeComponent<ExchangeEventListener>("Condition");
    auto first = MakeComponent<ExchangeManager>("First");
    condition->Begin();
    EXPECT_EQ(condition->Manager(), first);
    condition->End();
    DestroyImmediate(first->gameObject());

    // A manager remembered from the first Begin would be a destroyed one by now. Begin searches
    // again, finds the second and subscribes to that.
    auto second = MakeComponent<ExchangeManager>("Second");
    condition->Begin();
    EXPECT_EQ(condition->Manager(), second);
    second->RequestQueued.Raise();
    EXPECT_TRUE(condition->IsDone());
    condition->End();
    EXPECT_EQ(second->RequestQueued.Count(), 0u);
}

// Gives the input action tests direct access to the action and the key, which the shared contract
// hides behind its functions.
class InputActionListenerTest : public EngineFixture {
protected:
    // The keyboard is added first, so it is there when the action bound to its e key is created
    // and later enabled.
    InputActionListenerTest() : keyboard(InputSystem::AddDevice<Keyboard>()) {
        action =
            InputActionReference::Create(std::make_shared<InputAction>("Use", InputActionType::Button, "<Keyboard>/e"));
        condition = MakeComponent<InputActionListener>("Condition");
        condition->Action = action;
    }

    // The control belongs to the keyboard, so the reference is good as long as the fixture keeps
    // that device.
    InputControl& Key() { return keyboard->GetChildControl("e"); }

    std::shared_ptr<Keyboard> keyboard;
    Ref<InputActionReference> action;
    Ref<InputActionListener> condition;
};

TEST_F(InputActionListenerTest, AnActionNotYetPressedIsMetAtItsFirstPerformanceWithOneLogLine) {
    condition->Begin();
    // The test has not enabled the action itself; Begin does it. A disabled action would not be
    // performed by its key, and the condition could not be met.
    EXPECT_TRUE(action->action()->enabled());
    Tick();
    EXPECT_FALSE(condition->IsDone());

    // Two full presses perform the action twice, yet the text may appear in the log just once: a
    // condition that is already met does not report again.
    for (int i = 0; i < 2; ++i) {
        InputDriver::Press(Key());
        Tick();
        InputDriver::Release(Key());
        Tick();
    }
    EXPECT_TRUE(condition->IsDone());
    const auto lines = log().Messages(LogType::Log);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(InputActionListener::kPerformedText)), 1);

    condition->End();
    EXPECT_TRUE(action->action()->enabled()) << "End leaves the action enabled";
}

TEST_F(InputActionListenerTest, AnActionHeldWhenListeningBeginsCountsAtOnce) {
    // The action is enabled and its key pressed before Begin, so the performance has gone by with
    // no handler there. No frame passes after Begin either, so the condition has to look at the
    // state of the action itself and not wait for the next event.
    action->action()->Enable();
    InputDriver::Press(Key());
    Tick();
    condition->Begin();
    EXPECT_TRUE(condition->IsDone());
}

}  // namespace
}  // namespace corvane::testing
