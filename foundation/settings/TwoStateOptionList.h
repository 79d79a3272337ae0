#pragma once

#include <memory>
#include <string>

#include "foundation/settings/IOptionList.h"
#include "platform/core/Behaviour.h"

namespace corvane {

// Vertical sync off (option 0) or on (option 1, the default).
class TwoStateOptionList : public platform::Behaviour, public IOptionList {
public:
    // Localisation keys of the two names.
    std::string offNameKey;
    std::string onNameKey;

    int Count() override { return 2; }
    int DefaultIndex() override { return 1; }
    std::string GetName(int index) override;
    // A new record whose vertical-sync count is the index.
    std::shared_ptr<const Setting<>> GetOption(int index) override;
};

}  // namespace corvane
