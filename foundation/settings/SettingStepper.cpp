/*
 * Cycles through an option list by index. Steps and resets select an option and then save its
 * index, while enabling and reloading read the saved index and only select. All of them go through
 * Select, which applies the record, and all leave an empty list alone before getting there.
 */
#include "foundation/settings/SettingStepper.h"

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/save/SaveManager.h"
#include "platform/core/Errors.h"
#include "platform/system/Application.h"

namespace corvane {

using namespace corvane::platform;

void SettingStepper::OnEnable() {
    Selectable::OnEnable();
    if (!Application::IsPlaying(*gameObject())) {
        return;
    }
    SelectSaved();
}

int SettingStepper::DefaultIndex() const {
    IOptionList& list = List();
    const int count = list.Count();
    const int index = list.DefaultIndex();
    // An empty list gets its own answer back unchanged, so callers check the count before they use
    // the index.
    return count > 0 && (index < 0 || index >= count) ? 0 : index;
}

void SettingStepper::Next() {
    Step(1);
}

void SettingStepper::Previous() {
    Step(-1);
}

void SettingStepper::Step(int delta) {
    const int index = WrapIndex(delta);
    if (index < 0) {
        return;
    }
    // Selecting comes first, so an option that raises an error is never saved.
    Select(index);
    Save(index);
}

void SettingStepper::Select(int index) {
    IOptionList& list = List();
    // The record and the name are both fetched before anything is applied, so a failure in either
    // leaves the current index and label as they were.
    const auto record = list.GetOption(index);
    const std::string name = list.GetName(index);
    if (!record) {
        throw NullReferenceError("Option " + std::to_string(index) + " of stepper '" + this->name() +
                                 "' has no setting record");
    }
    record->Apply();
    currentIndex_ = index;
    SetLabel(name);
}

void SettingStepper::ResetToDefault() {
    // Without this check the default index of an empty list would go to Select, where no index is
    // valid.
    if (List().Count() == 0) {
        return;
    }
    const int index = DefaultIndex();
    Select(index);
    Save(index);
}

void SettingStepper::Reload() {
    SelectSaved();
}

void SettingStepper::SetLabel(const std::string& text) {
    label->SetText(LocalizationRegistry::Localize(text));
}

void SettingStepper::Save(int index) {
    SaveManager::Instance()->SetInt(saveKey, index);
}

int SettingStepper::LoadIndex() {
    // The default is worked out on every load, even when an index is saved, so a list that raises
    // an error for its default raises it here too.
    return SaveManager::Instance()->GetInt(saveKey, DefaultIndex());
}

int SettingStepper::WrapIndex(int delta) const {
    const int count = List().Count();
    if (count == 0) {
        return -1;
    }
    // A true modulo: the same as one wrap for the steps of one, and still inside the list for any other.
    const long long index = (static_cast<long long>(currentIndex_) + delta) % count;
    // The remainder keeps the sign of the dividend: stepping back from 0 in a list of five gives
    // -1, and adding 5 selects 4. Before any selection the index is -1, so a step forward lands on
    // 0. The wider type keeps the sum from overflowing.
    return static_cast<int>(index < 0 ? index + count : index);
}

IOptionList& SettingStepper::List() const {
    return *options.operator->();
}

void SettingStepper::SelectSaved() {
    const int count = List().Count();
    if (count == 0) {
        return;
    }
    int index = LoadIndex();
    // For example, a saved 7 in a list of five options falls back to the default.
    if (index < 0 || index >= count) {
        index = DefaultIndex();
    }
    Select(index);
}

}  // namespace corvane
