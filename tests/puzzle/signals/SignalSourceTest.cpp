/*
 * Checks the on/off state shared by signal components: SetState raises StateChanged for real
 * changes only, and SignalToggle's Toggle inverts the state each time. Handlers run inside the
 * call, after the new state is stored.
 */
#include "puzzle/signals/SignalSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Instantiate.h"
#include "puzzle/signals/SignalToggle.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SignalSourceTest : public EngineFixture {};

TEST_F(SignalSourceTest, OnlyChangesAreRaisedAndHandlersReadTheNewState) {
    auto source = MakeComponent<SignalSource>("Source");
    std::vector<bool> seenStates;
    // Ignores the argument and reads State() instead, which shows that the state is stored before
    // the event is raised.
    source->StateChanged.Add(this, [&](bool) { seenStates.push_back(source->State()); });
    EventRecorder<bool> changes(source->StateChanged);

    // A new source is already off, so this is no change and raises nothing.
    source->SetState(false);
    source->SetState(true);
    source->SetState(true);
    source->SetState(false);

    ASSERT_EQ(changes.Count(), 2u);
    EXPECT_EQ(changes.Calls()[0], std::tuple(true));
    EXPECT_EQ(changes.Calls()[1], std::tuple(false));
    EXPECT_EQ(seenStates, (std::vector<bool>{true, false}));
}

TEST_F(SignalSourceTest, ToggleFlipsAndRaisesEveryTime) {
    auto toggle = MakeComponent<SignalToggle>("Toggle");
    EventRecorder<bool> changes(toggle->StateChanged);

    toggle->Toggle();
    toggle->Toggle();
    toggle->Toggle();

    EXPECT_TRUE(toggle->State());
    ASSERT_EQ(changes.Count(), 3u);
    EXPECT_EQ(changes.Last(), std::tuple(true));
}

TEST_F(SignalSourceTest, ACopyStartsOffAndKeepsItsOwnState) {
    auto original = MakeComponent<SignalToggle>("Source");
    original->SetState(true);

    auto copy = Instantiate(original);
    EXPECT_FALSE(copy->State());
    // The two are driven to opposite states, so any state shared between copy and original would
    // fail one of the checks below.
    copy->Toggle();
    original->SetState(false);

    EXPECT_TRUE(copy->State());
    EXPECT_FALSE(original->State());
}

}  // namespace
}  // namespace corvane::testing
