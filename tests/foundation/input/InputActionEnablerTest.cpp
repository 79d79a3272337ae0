/*
 * Checks that InputActionEnabler switches its two actions on and off together with itself, and
 * that an instantiated copy owns separate actions. Both tests assign the actions while the object
 * is inactive, because enabling happens on activation and works on whatever is assigned by then.
 */
#include "foundation/input/InputActionEnabler.h"

#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputActionEnablerTest : public EngineFixture {};

TEST_F(InputActionEnablerTest, KeepsBothActionsEnabledWhileEnabled) {
    auto keyboard = InputSystem::AddDevice<Keyboard>();
    auto object = MakeObject("Enabler");
    object->SetActive(false);
    auto enabler = object->AddComponent<InputActionEnabler>();
    enabler->firstAction = std::make_shared<InputAction>("Skip", InputActionType::Button, "<Keyboard>/space");
    enabler->secondAction = std::make_shared<InputAction>("Back", InputActionType::Button, "<Keyboard>/escape");

    object->SetActive(true);
    EXPECT_TRUE(enabler->firstAction->enabled());
    EXPECT_TRUE(enabler->secondAction->enabled());
    // The enabled flag alone does not show that input arrives, so a key press is sent through a
    // tick to the action's binding.
    InputDriver::Press(keyboard->GetChildControl("space"));
    Tick();
    EXPECT_TRUE(enabler->firstAction->WasPressedThisFrame());

    enabler->SetEnabled(false);
    EXPECT_FALSE(enabler->firstAction->enabled());
    EXPECT_FALSE(enabler->secondAction->enabled());
}

TEST_F(InputActionEnablerTest, AnInstantiatedCopyHasActionsOfItsOwn) {
    auto object = MakeObject("Enabler");
    object->SetActive(false);
    auto original = object->AddComponent<InputActionEnabler>();
    // The second action is left at its default, so enabling, copying and disabling all have to
    // cope with that.
    original->firstAction = std::make_shared<InputAction>("Skip", InputActionType::Button, "<Keyboard>/space");
    object->SetActive(true);

    auto copy = Instantiate(original);
    // This compares pointers and not contents; the next two checks show that name and binding were
    // copied. With a shared action, disabling the copy would also silence the original.
    ASSERT_NE(copy->firstAction, original->firstAction);
    EXPECT_EQ(copy->firstAction->name(), "Skip");
    EXPECT_EQ(copy->firstAction->bindings()[0].path, "<Keyboard>/space");

    copy->SetEnabled(false);
    EXPECT_FALSE(copy->firstAction->enabled());
    EXPECT_TRUE(original->firstAction->enabled()) << "switching the copy leaves the original alone";
}

}  // namespace
}  // namespace corvane::testing
