#pragma once

#include <memory>
#include <string>

#include "foundation/settings/Setting.h"
#include "platform/core/ScriptableObject.h"

namespace corvane {

// An authored choice of an option list: its display name's localisation key and the record it stands for.
class SettingOption : public platform::ScriptableObject {
public:
    std::string Name;

    // A new record on every call.
    virtual std::shared_ptr<const Setting<>> CreateSetting() const = 0;
};

}  // namespace corvane
