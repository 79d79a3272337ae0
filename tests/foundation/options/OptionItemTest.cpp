/*
 * Exercises the option items through their shared base: a change of value is stored in PlayerPrefs
 * when the item has a key, and then reported through events. The value comes from direct calls,
 * from Cycle, or from a hotkey polled by CheckInput. The fixture gathers events in one list, so
 * tests can compare their order as well as their number. Setting the value an item already has
 * must leave both the list and the stored preferences untouched.
 */
#include "foundation/options/OptionItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/options/ActionOptionItem.h"
#include "foundation/options/ChoiceOptionItem.h"
#include "foundation/options/TextOptionItem.h"
#include "foundation/options/ToggleOptionItem.h"
#include "platform/core/Debug.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/system/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class OptionItemTest : public EngineFixture {
protected:
    // What an item raised, in order.
    std::vector<std::string> raised;

    // The subscription uses the fixture as its owner and writes to the same list as the
    // ValueChanged handlers, which makes the order between the two events visible.
    void Watch(OptionItem& item) {
        item.Changed.Add(this, [this] { raised.push_back("changed"); });
    }
};

TEST_F(OptionItemTest, IdsCountUpFromZeroForEachGame) {
    TextOptionItem first;
    ToggleOptionItem second;
    ChoiceOptionItem third;
    // Ids follow construction order across the different item types, so the three share one
    // counter.
    EXPECT_EQ(first.Id(), 0);
    EXPECT_EQ(second.Id(), 1);
    EXPECT_EQ(third.Id(), 2);
    EXPECT_EQ(first.Name(), OptionItem::kDefaultText);
    EXPECT_EQ(first.Description(), OptionItem::kDefaultText);
    EXPECT_FALSE(first.Label().has_value());
}

TEST_F(OptionItemTest, ToggleWritesItsKeyAndNotifiesOnlyOnChange) {
    ToggleOptionItem toggle("Prefs.Toggle");
    Watch(toggle);
    toggle.ValueChanged.Add(this, [this](bool value) { raised.push_back(value ? "value true" : "value false"); });

    // A new toggle is already false, so this is no change: no event is raised and the key is not
    // even created.
    toggle.Set(false);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Prefs.Toggle"));

    toggle.Toggle();
    EXPECT_TRUE(toggle.Value());
    // The fallback of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("Prefs.Toggle", -1), 1);
    toggle.Set(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Prefs.Toggle", -1), 0);
    // Changed comes before ValueChanged for each of the two changes.
    EXPECT_EQ(raised, (std::vector<std::string>{"changed", "value true", "changed", "value false"}));
}

TEST_F(OptionItemTest, ChoiceWritesItsIndexAndNotifiesOnlyOnChange) {
    ChoiceOptionItem choice("Prefs.Choice");
    Watch(choice);
    choice.ValueChanged.Add(this, [this](int index) { raised.push_back("value " + std::to_string(index)); });

    // Index 0 is the starting value, so setting it counts as no change.
    choice.Set(0);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Prefs.Choice"));

    // No range test: the index is taken as given.
    choice.Set(7);
    EXPECT_EQ(choice.Index(), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Prefs.Choice", -1), 7);
    EXPECT_EQ(raised, (std::vector<std::string>{"changed", "value 7"}));
}

TEST_F(OptionItemTest, WithoutAKeyChangesAreNotifiedButNotWritten) {
    ToggleOptionItem toggle;
    ChoiceOptionItem choice;
    Watch(toggle);
    Watch(choice);
    toggle.Set(true);
    choice.Set(2);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_FALSE(PlayerPrefs::HasKey(""));
}

TEST_F(OptionItemTest, CycleWrapsThroughTheOptionsAndIgnoresAMissingList) {
    ChoiceOptionItem choice;
    Watch(choice);
    // Without a list, and then with an empty one, there is no count to wrap by, so the index stays
    // at 0 and nothing is raised.
    choice.Cycle();
    choice.SetOptions(std::vector<std::string>{});
    choice.Cycle();
    EXPECT_EQ(choice.Index(), 0);
    EXPECT_TRUE(raised.empty());

    choice.SetOptions(std::vector<std::string>{"a", "b", "c"});
    choice.Set(2);
    // With three options the step from 2 goes to 3, which wraps to 0.
    choice.Cycle();
    EXPECT_EQ(choice.Index(), 0);

    // From the largest index the step wraps without overflowing.
    choice.Set(2147483647);
    // 2147483647 leaves 1 when divided by 3, and one step further is 2. Adding one to the index
    // first would overflow a 32-bit int.
    choice.Cycle();
    EXPECT_EQ(choice.Index(), 2);
}

TEST_F(OptionItemTest, AFailingActionIsLoggedAndStillNotifies) {
    ActionOptionItem action;
    Watch(action);
    action.Action.Add(this, [] { throw std::runtime_error("action failed"); });
    // The exception must not leave Execute: it goes to the log, and Changed is raised after it all
    // the same.
    action.Execute();
    EXPECT_TRUE(log().Contains(LogType::Exception, "action failed"));
    EXPECT_EQ(raised, (std::vector<std::string>{"changed"}));
}

TEST_F(OptionItemTest, HotkeyRunsTheItemInTheFrameItsKeyGoesDown) {
    auto keyboard = InputSystem::AddDevice<Keyboard>();
    ToggleOptionItem toggle({}, KeyCode::T);
    ChoiceOptionItem choice({}, KeyCode::F);
    choice.SetOptions(std::vector<std::string>{"a", "b"});
    ActionOptionItem unbound;
    int actions = 0;
    unbound.Action.Add(this, [&actions] { ++actions; });
    // Items do not listen for keys by themselves here. They are polled once after each Tick,
    // because a key going down is seen in that frame alone.
    const auto checkAll = [&] {
        toggle.CheckInput();
        choice.CheckInput();
        unbound.CheckInput();
    };

    InputDriver::Press(keyboard->GetChildControl("t"));
    Tick();
    checkAll();
    EXPECT_TRUE(toggle.Value());
    EXPECT_EQ(choice.Index(), 0);

    // Held down, the key does not act again.
    Tick();
    checkAll();
    // A second toggle would have turned the value back to false.
    EXPECT_TRUE(toggle.Value());

    // The first key is still held while this one goes down. The choice moves from 0 to 1, and the
    // item without a hotkey has not run at all.
    InputDriver::Press(keyboard->GetChildControl("f"));
    Tick();
    checkAll();
    EXPECT_EQ(choice.Index(), 1);
    EXPECT_EQ(actions, 0);
}

}  // namespace
}  // namespace corvane::testing
