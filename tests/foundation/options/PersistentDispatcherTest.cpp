/*
 * Checks that one PersistentDispatcher at a time holds the shared Instance. The startup hooks
 * create the first one, and EnsureExists leaves it alone when called again. A dispatcher made
 * while another holds the place is switched off with a warning, and the place becomes free once
 * the holder is destroyed.
 */
#include "foundation/options/PersistentDispatcher.h"

#include <gtest/gtest.h>

#include "foundation/options/OptionItemRegistry.h"
#include "platform/core/Instantiate.h"
#include "platform/core/StartupHooks.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class PersistentDispatcherTest : public EngineFixture {};

TEST_F(PersistentDispatcherTest, StartUpCreatesOneDispatcherKeptAcrossLoads) {
    StartupHooks::RunAll();
    const Ref<PersistentDispatcher> dispatcher = PersistentDispatcher::Instance();
    ASSERT_TRUE(dispatcher);
    EXPECT_EQ(dispatcher->gameObject()->name(), PersistentDispatcher::kObjectName);
    EXPECT_EQ(dispatcher->gameObject()->scene().name(), "DontDestroyOnLoad");

    PersistentDispatcher::EnsureExists();
    EXPECT_EQ(PersistentDispatcher::Instance(), dispatcher);
    // Counting the components as well as comparing Instance also catches an extra dispatcher that
    // failed to take over the place.
    EXPECT_EQ(engine().FindObjectsOfType<PersistentDispatcher>(true).size(), 1u);

    // The registry is empty: a key press finds nothing to dispatch to.
    auto keyboard = InputSystem::AddDevice<Keyboard>();
    InputDriver::Press(keyboard->GetChildControl("space"));
    Tick();
    EXPECT_TRUE(OptionItemRegistry::GetAll().ToList().empty());
    EXPECT_TRUE(dispatcher->isActiveAndEnabled());
}

TEST_F(PersistentDispatcherTest, ALaterDispatcherWarnsAndDeactivatesUntilTheFirstIsGone) {
    PersistentDispatcher::EnsureExists();
    const Ref<PersistentDispatcher> first = PersistentDispatcher::Instance();

    const Ref<PersistentDispatcher> second = MakeComponent<PersistentDispatcher>("Second");
    EXPECT_TRUE(log().Contains(LogType::Warning, PersistentDispatcher::kDuplicateWarning));
    EXPECT_FALSE(second->gameObject()->activeSelf());
    // The duplicate is deactivated, not destroyed, so references to it stay valid.
    EXPECT_TRUE(second);
    EXPECT_EQ(PersistentDispatcher::Instance(), first);
    EXPECT_TRUE(first->isActiveAndEnabled());

    Destroy(first->gameObject());
    // Destroy is deferred, unlike DestroyImmediate, so a frame must pass before Instance reads as
    // empty.
    Tick();
    // The deactivated second dispatcher does not move up into the free place. It takes a newly
    // made one to fill it.
    EXPECT_FALSE(PersistentDispatcher::Instance());
    const Ref<PersistentDispatcher> third = MakeComponent<PersistentDispatcher>("Third");
    EXPECT_EQ(PersistentDispatcher::Instance(), third);
    EXPECT_TRUE(third->gameObject()->activeSelf());
}

}  // namespace
}  // namespace corvane::testing
