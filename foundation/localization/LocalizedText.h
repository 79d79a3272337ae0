#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/system/Format.h"
#include "platform/ui/TMP_Text.h"

namespace corvane {

// Shows the localised text of a key, optionally formatted, and follows language changes while enabled.
// A disabled one is brought up to date by its next enable.
class LocalizedText : public platform::Behaviour {
public:
    using Arguments = std::optional<std::vector<platform::FormatArg>>;

    // The text component written to; unset makes Refresh do nothing.
    platform::Ref<platform::TMP_Text> text;
    // The text key; assigning it only stores it.
    std::string Key;

    void OnEnable() override;
    void OnDisable() override;

    // No arguments (nullopt) shows the text unformatted. Both refresh.
    void SetArguments(Arguments arguments);
    void SetKey(std::string key, Arguments arguments);

    // While the text component lives and this component is active and enabled: the key's text, formatted
    // under the current culture when arguments are set. A malformed placeholder in the text raises a format
    // error (a content error).
    void Refresh();

    const Arguments& arguments() const { return arguments_; }

private:
    Arguments arguments_;
    platform::Subscription changed_;
};

}  // namespace corvane
