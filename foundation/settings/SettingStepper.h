#pragma once

#include <string>

#include "foundation/settings/IOptionList.h"
#include "foundation/settings/ISettingControl.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TMP_Text.h"

namespace corvane {

// One choice out of an option list, cycled with wrap-around, kept in the save file as the chosen index under
// its save key, and applied through the chosen record. Each enable in play mode applies the saved choice.
//
// A saved index the list does not hold (a resolution list shorter than when it was saved) shows and applies
// the default without overwriting the saved value; a list whose default is missing defaults to its first
// option; an empty list offers nothing, so the stepper leaves everything as it is.
class SettingStepper : public platform::Selectable, public ISettingControl {
public:
    // Read at every use. Unset is a content error (null-reference error).
    platform::InterfaceRef<IOptionList> options;
    platform::Ref<platform::TMP_Text> label;
    std::string saveKey;

    void OnEnable() override;

    // The list's default; the first option when the list's default is not one of its options.
    int DefaultIndex() const;
    void Next();
    void Previous();
    // Selects the option delta steps away, wrapping at either end, and saves its index.
    void Step(int delta);
    // Applies the option and shows its name. An index outside the list raises an argument-out-of-range
    // error and an option without a record a null-reference error, both before anything changes.
    using platform::Selectable::Select;
    void Select(int index);
    void ResetToDefault() override;
    // Selects the saved choice (saving the default when nothing is saved).
    void Reload();
    void SetLabel(const std::string& text);
    void Save(int index);
    int LoadIndex();
    // The index Step(delta) would select; -1 for an empty list.
    int WrapIndex(int delta) const;

    // -1 until the first selection.
    int currentIndex() const { return currentIndex_; }

private:
    IOptionList& List() const;
    void SelectSaved();

    int currentIndex_ = -1;
};

}  // namespace corvane
