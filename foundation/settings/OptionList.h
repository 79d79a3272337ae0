#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/settings/IOptionList.h"
#include "foundation/settings/SettingOption.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

// Authored options in display order. On first use the list drops the options whose records the running
// system cannot apply (this component's list only; the assets stay as authored).
class OptionList : public platform::Behaviour, public IOptionList {
public:
    // Selected when nothing is saved. Unset is a content error (null-reference error in DefaultIndex).
    platform::Ref<SettingOption> defaultOption;
    // An empty entry is a content error (null-reference error when the list filters itself).
    std::vector<platform::Ref<SettingOption>> options;

    int Count() override;
    // The first position of the default option; -1 when filtering dropped it.
    int DefaultIndex() override;
    // The option's name, localised.
    std::string GetName(int index) override;
    // A new record on every call.
    std::shared_ptr<const Setting<>> GetOption(int index) override;

    void EnsureFiltered();

private:
    const platform::Ref<SettingOption>& At(int index);

    bool filtered_ = false;
};

}  // namespace corvane
