#pragma once

#include "foundation/options/OptionItemSource.h"

namespace corvane {

// Shows how a source assembles its items: a text, a toggle, an action and a three-way choice whose selection
// is kept in this component.
class SampleOptionItems : public OptionItemSource {
public:
    static constexpr const char* kName = "Sample";
    static constexpr const char* kDescription = "An example of an option item.";
    static constexpr const char* kText = "Sample text";
    static constexpr const char* kCaption = "Run";
    static constexpr const char* kChoiceName = "Sample choice";
    static constexpr const char* kChoiceDescription = "Picks one of three options.";
    static constexpr const char* kToggleLog = "Sample toggle changed: ";
    static constexpr const char* kActionLog = "Sample action executed";

    int selectedIndex = 0;

    // Four new items, one per step.
    LazySequence<std::shared_ptr<OptionItem>> GetItems() override;
};

}  // namespace corvane
