/*
 * Supplies four sample items: a text, a toggle, an action and a choice. GetItems returns a lazy
 * sequence whose cursor builds one item per step, so a new cursor makes new items with new ids.
 * The choice is tied to the component in both directions: it starts from selectedIndex and writes
 * changes back to it.
 */
#include "foundation/options/SampleOptionItems.h"

#include <optional>
#include <string>
#include <vector>

#include "foundation/options/ActionOptionItem.h"
#include "foundation/options/ChoiceOptionItem.h"
#include "foundation/options/TextOptionItem.h"
#include "foundation/options/ToggleOptionItem.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"

namespace corvane {

using namespace corvane::platform;

namespace {
void LogToggle(bool value) {
    // The constant is wrapped in a string first, since two C strings cannot be joined with +.
    Debug::Log(std::string(SampleOptionItems::kToggleLog) + (value ? "True" : "False"));
}
void LogAction() {
    Debug::Log(SampleOptionItems::kActionLog);
}

void Describe(OptionItem& item, const char* label) {
    item.SetName(SampleOptionItems::kName);
    item.SetDescription(SampleOptionItems::kDescription);
    item.SetLabel(label);
}

std::shared_ptr<OptionItem> MakeChoice(const Ref<SampleOptionItems>& source) {
    auto choice = std::make_shared<ChoiceOptionItem>();
    choice->SetName(SampleOptionItems::kChoiceName);
    choice->SetDescription(SampleOptionItems::kChoiceDescription);
    choice->SetLabel("Choice");
    choice->SetOptions(std::vector<std::string>{"First", "Second", "Third"});
    // Done before the handler below is added, so the starting index is not written back. The item
    // has no preferences key, so nothing is saved either.
    choice->Set(source->selectedIndex);
    // The selection lives in the component; once it is destroyed the item's own index is the last one known.
    const std::weak_ptr<ChoiceOptionItem> weakChoice = choice;
    // The item stores this function, so a shared pointer to the item in it would form a cycle and
    // the item would never be freed.
    choice->SetValueSource([source, weakChoice] {
        if (source) {
            return source->selectedIndex;
        }
        const auto item = weakChoice.lock();
        return item ? item->Index() : 0;
    });
    choice->ValueChanged.Add(source.Get(), [source](int index) { source->selectedIndex = index; });
    return choice;
}
}  // namespace

LazySequence<std::shared_ptr<OptionItem>> SampleOptionItems::GetItems() {
    const Ref<SampleOptionItems> source(this);
    return LazySequence<std::shared_ptr<OptionItem>>([source] {
        return [source, step = 0]() mutable -> std::optional<std::shared_ptr<OptionItem>> {
            // The counter moves on before the item is built, so each call takes the next case, and
            // calls after the fourth keep returning the end.
            switch (step++) {
                case 0: {
                    auto text = std::make_shared<TextOptionItem>();
                    Describe(*text, "Text");
                    text->SetValue(kText);
                    return text;
                }
                case 1: {
                    auto toggle = std::make_shared<ToggleOptionItem>();
                    Describe(*toggle, "Toggle");
                    // Set before the logger is added, so this initial value cannot be logged.
                    toggle->Set(false);
                    toggle->ValueChanged.Add(&LogToggle);
                    return toggle;
                }
                case 2: {
                    auto action = std::make_shared<ActionOptionItem>();
                    Describe(*action, "Action");
                    action->SetCaption(kCaption);
                    action->Action.Add(&LogAction);
                    return action;
                }
                case 3:
                    // Reads selectedIndex at this step, not when GetItems was called, so the
                    // component must still be alive when the walk gets here.
                    return MakeChoice(source);
                default:
                    return std::nullopt;
            }
        };
    });
}

}  // namespace corvane
