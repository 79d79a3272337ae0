/*
 * Translates the operating system's language into a code through the map and passes it to the
 * callback before returning.
 */
#include "foundation/localization/SystemLanguageDetector.h"

#include "platform/system/Application.h"

namespace corvane {

using namespace corvane::platform;

void SystemLanguageDetector::DetectLanguage(const Callback& callback) {
    // With an empty callback the map is not consulted either.
    if (callback) {
        callback(GetSystemLanguageCode());
    }
}

std::string SystemLanguageDetector::GetSystemLanguageCode() const {
    return map->Lookup(Application::systemLanguage());
}

}  // namespace corvane
