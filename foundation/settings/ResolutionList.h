#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/settings/IOptionList.h"
#include "foundation/settings/ResolutionOption.h"
#include "foundation/settings/SettingKeys.h"
#include "platform/core/Behaviour.h"

namespace corvane {

// The display's resolutions, one entry per size (the first refresh rate listed for it), read from the
// screen once in the list's lifetime. The default is the last entry.
class ResolutionList : public platform::Behaviour, public IOptionList {
public:
    // The key of every record the list builds.
    std::string key = SettingKeys::ResolutionKey;

    int Count() override;
    // Count - 1: -1 when the display lists no resolution.
    int DefaultIndex() override;
    std::string GetName(int index) override;
    // The same record for an index on every call.
    std::shared_ptr<const Setting<>> GetOption(int index) override;

    void Build();

private:
    const std::shared_ptr<const ResolutionOption>& At(int index);
    void EnsureBuilt();

    std::vector<std::shared_ptr<const ResolutionOption>> options_;
    bool built_ = false;
};

}  // namespace corvane
