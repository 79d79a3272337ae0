#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(PromptConditionTest, APushButtonConditionIsMetByAPressBetweenBeginAndEndAndStaysMet) {
    auto button = MakeComponent<PushButton>("Button");
    auto condition = MakeComponent<PushButtonListener>("Condition");
    condition->Button = button;

    button->Press();
    EXPECT_FALSE(condition->IsDone()) << "a press before Begin does not count";
    condition->Begin();
    button->Press();
    EXPECT_TRUE(condition->IsDone());
    condition->StopListening();
    EXPECT_EQ(button->Pressed.Count(), 0u);

    condition->Begin();  // reused by a later prompt: met from its start
    EXPECT_TRUE(condition->IsDone());
    condition->End();

    auto unused = MakeComponent<PushButtonListener>("Unused");
    unused->Button = button;
    unused->Begin();
    unused->End();
    button->Press();
    EXPECT_FALSE(unused->IsDone());
}

TEST_F(PromptConditionTest, AGatedButtonPressedWhileDisabledDoesNotMeetItsCondition) {
    auto button = MakeComponent<GatedPushButton>("Gate");
    auto condition = MakeComponent<GatedPushButtonListener>("Condition");
    condition->Button = button;
    condition->Begin();

    condition->DisableButton();
    EXPECT_FALSE(button->enabled());
    button->Press();
    EXPECT_FALSE(condition->IsDone());

    button->SetEnabled(true);
    button->Press();
    EXPECT_TRUE(condition->IsDone());
}

TEST_F(PromptConditionTest, ALockConditionIsMetWhenTheBodyLocks) {
    auto body = MakeComponent<LockableBody>("Body");
    auto condition = MakeComponent<LockEventListener>("Condition");
    condition->Body = body;
    condition->Begin();
    body->Locked.Raise(*body);
    EXPECT_TRUE(condition->IsDone());
    condition->End();
    EXPECT_EQ(body->Locked.Count(), 0u);
}

TEST_F(PromptConditionTest, MissingSourcesAreNullReferencesInBegin) {
    EXPECT_THROW(MakeComponent<PushButtonListener>()->Begin(), NullReferenceError);
    EXPECT_THROW(MakeComponent<GatedPushButtonListener>()->Begin(), NullReferenceError);
    EXPECT_THROW(MakeComponent<LockEventListener>()->Begin(), NullReferenceError);
    EXPECT_THROW(MakeComponent<InputActionListener>()->Begin(), NullReferenceError);

    auto exchange = MakeComponent<ExchangeEventListener>();
    EXPECT_THROW(exchange->Begin(), NullReferenceError);
    exchange->End();
}

TEST_F(PromptConditionTest, AnExchangeConditionFindsTheManagerAtEveryBegin) {
    auto condition = MakeComponent<ExchangeEventListener>("Condition");
    auto first = MakeComponent<ExchangeManager>("First");
    condition->Begin();
    EXPECT_EQ(condition->Manager(), first);
    condition->End();
    DestroyImmediate(first->gameObject());

    auto second = MakeComponent<ExchangeManager>("Second");
    condition->Begin();
    EXPECT_EQ(condition->Manager(), second);
    second->RequestQueued.Raise();
    EXPECT_TRUE(condition->IsDone());
    condition->End();
    EXPECT_EQ(second->RequestQueued.Count(), 0u);
}

class InputActionListenerTest : public EngineFixture {
protected:
    InputActionListenerTest() : keyboard(InputSystem::AddDevice<Keyboard>()) {
        action =
            InputActionReference::Create(std::make_shared<InputAction>("Use", InputActionType::Button, "<Keyboard>/e"));
        condition = MakeComponent<InputActionListener>("Condition");
        condition->Action = action;
    }

    InputControl& Key() { return keyboard->GetChildControl("e"); }

    std::shared_ptr<Keyboard> keyboard;
    Ref<InputActionReference> action;
    Ref<InputActionListener> condition;
};

TEST_F(InputActionListenerTest, AnActionNotYetPressedIsMetAtItsFirstPerformanceWithOneLogLine) {
    condition->Begin();
    EXPECT_TRUE(action->action()->enabled());
    Tick();
    EXPECT_FALSE(condition->IsDone());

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
    action->action()->Enable();
    InputDriver::Press(Key());
    Tick();
    condition->Begin();
    EXPECT_TRUE(condition->IsDone());
}

}  // namespace
}  // namespace corvane::testing
