#pragma once

#include <functional>
#include <string>

#include "foundation/localization/SystemLanguageMap.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"

namespace corvane {

// Reports the language to use; this one reads the operating system's language through the map.
class SystemLanguageDetector : public platform::ScriptableObject {
public:
    // Receives a language code; empty when none was found.
    using Callback = std::function<void(const std::string& code)>;

    using platform::ScriptableObject::ScriptableObject;

    // Calls back once, at once, with the system language's code (when the callback is set).
    virtual void DetectLanguage(const Callback& callback);

    // Empty when no entry has the system language. An unset map is a content error (null reference).
    std::string GetSystemLanguageCode() const;

    platform::Ref<SystemLanguageMap> map;
};

}  // namespace corvane
