/*
 * Walks the items that SampleOptionItems yields and checks how they stay linked to the component.
 * GetItems returns a lazy sequence that builds an item as the walk reaches it, in the order text,
 * toggle, action, choice. The choice starts from the component's selectedIndex and writes changes
 * back to it, so the tests also destroy the component before and after the choice is built.
 */
#include "foundation/options/SampleOptionItems.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/options/ActionOptionItem.h"
#include "foundation/options/ChoiceOptionItem.h"
#include "foundation/options/TextOptionItem.h"
#include "foundation/options/ToggleOptionItem.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SampleOptionItemsTest : public EngineFixture {
protected:
    Ref<SampleOptionItems> source = MakeComponent<SampleOptionItems>("Samples");
};

TEST_F(SampleOptionItemsTest, YieldsATextAToggleAnActionAndAChoiceCreatedOnDemand) {
    // Set before the walk, because the choice takes its starting index from here when it is
    // created.
    source->selectedIndex = 2;
    const auto items = source->GetItems();
    // Nothing is created until the sequence is walked: this item takes the first id.
    EXPECT_EQ(TextOptionItem().Id(), 0);

    const auto list = items.ToList();
    ASSERT_EQ(list.size(), 4u);
    const auto text = std::dynamic_pointer_cast<TextOptionItem>(list[0]);
    const auto toggle = std::dynamic_pointer_cast<ToggleOptionItem>(list[1]);
    const auto action = std::dynamic_pointer_cast<ActionOptionItem>(list[2]);
    const auto choice = std::dynamic_pointer_cast<ChoiceOptionItem>(list[3]);
    // A wrong type or order gives a null pointer here and stops the test before anything is
    // dereferenced.
    ASSERT_TRUE(text && toggle && action && choice);
    EXPECT_EQ(text->Value(), SampleOptionItems::kText);
    EXPECT_EQ(toggle->Name(), SampleOptionItems::kName);
    EXPECT_EQ(choice->Name(), SampleOptionItems::kChoiceName);
    EXPECT_NE(text->Label(), toggle->Label());
    EXPECT_EQ(choice->Index(), 2);
    EXPECT_EQ(choice->Options()->size(), 3u);

    // A second walk makes new items.
    EXPECT_NE(source->GetItems().ToList()[0], list[0]);
}

TEST_F(SampleOptionItemsTest, CallbacksLogAndKeepTheChoiceInTheComponent) {
    const auto list = source->GetItems().ToList();
    std::static_pointer_cast<ToggleOptionItem>(list[1])->Toggle();
    // The logged value is spelled with a capital letter, \"True\", not as C++ streams print a
    // bool.
    EXPECT_TRUE(log().Contains(LogType::Log, std::string(SampleOptionItems::kToggleLog) + "True"));
    std::static_pointer_cast<ActionOptionItem>(list[2])->Execute();
    EXPECT_TRUE(log().Contains(LogType::Log, SampleOptionItems::kActionLog));

    const auto choice = std::static_pointer_cast<ChoiceOptionItem>(list[3]);
    // The index goes from 0 to 1, and the item's callback copies it into the component.
    choice->Cycle();
    EXPECT_EQ(source->selectedIndex, 1);

    // Once the component is gone the item still changes, and nothing touches the destroyed component.
    DestroyImmediate(source);
    choice->Cycle();
    EXPECT_EQ(choice->Index(), 2);
}

TEST_F(SampleOptionItemsTest, ASequenceOfADestroyedSourceFailsAtTheChoice) {
    const auto items = source->GetItems();
    // The iterator already stands on the text item. Two steps reach the toggle and the action,
    // which do not need the component, while the third must read selectedIndex and throws.
    auto it = items.begin();
    DestroyImmediate(source);
    ++it;
    ++it;
    EXPECT_THROW(++it, MissingReferenceError);
}

}  // namespace
}  // namespace corvane::testing
