#pragma once

#include <memory>
#include <string>

#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingsHub.h"
#include "platform/core/Debug.h"
#include "platform/system/Format.h"

namespace corvane {

// The handler of a logged setting: takes the key's published value (a Setting<Stored>) into `target` when there
// is one, then logs the value in force after `prefix` either way.
template <class Stored, class Target>
void ApplyPublishedSetting(const std::string& key, Target& target, const char* prefix) {
    std::shared_ptr<const Setting<Stored>> setting;
    if (SettingsHub::TryGet(key, setting)) {
        target = static_cast<Target>(setting->Value);
    }
    platform::Debug::Log(prefix + platform::Format("{0}", target));
}

}  // namespace corvane
