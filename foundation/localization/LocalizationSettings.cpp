/*
 * Finds the settings asset and turns a detector's raw code into a language the game supports.
 * RequestLanguage stores the listener and starts detection if needed; each answer returns through
 * OnDetected, which replaces an unsupported code before raising Initialized.
 */
#include "foundation/localization/LocalizationSettings.h"

#include <algorithm>

#include "platform/content/Resources.h"
#include "platform/core/Errors.h"
#include "platform/core/StaticState.h"

namespace corvane {

using namespace corvane::platform;

namespace {

Ref<LocalizationSettings>& Cached() {
    static StaticHolder<Ref<LocalizationSettings>> cached;
    return cached.Get();
}

}  // namespace

Ref<LocalizationSettings> LocalizationSettings::Find() {
    auto& cached = Cached();
    if (!cached) {
        const auto found = Resources::LoadAll<LocalizationSettings>(kResourcesPath);
        if (found.empty()) {
            throw IndexOutOfRangeError("Index was outside the bounds of the array.");
        }
        cached = found.front();
    }
    return cached;
}

void LocalizationSettings::RequestLanguage(const Object* owner, std::function<void(std::string)> listener) {
    // Added before detection starts: a detector that answers inside the call would otherwise find
    // no listener, and OnDetected would drop its result.
    Initialized.Add(owner, std::move(listener));
    if (detectionStarted) {
        return;
    }
    // Set before the detector runs, so a listener that requests again during an immediate answer
    // does not start a second detection.
    detectionStarted = true;
    // A detector may report long after this asset is gone.
    const Ref<LocalizationSettings> self(this);
    detector->DetectLanguage([self](const std::string& code) {
        if (self) {
            self->OnDetected(code);
        }
    });
}

void LocalizationSettings::OnDetected(const std::string& code) {
    if (!Initialized.HasHandlers()) {
        return;
    }
    Initialized.Raise(SupportedOrDefault(code));
}

std::string LocalizationSettings::SupportedOrDefault(const std::string& code) const {
    const bool supported = !code.empty() && std::find(supportedLanguages.begin(), supportedLanguages.end(), code) !=
                                                supportedLanguages.end();
    // The match is exact. With the initial list "fr" stays "fr", while "FR" or "pt" gives the
    // default "en".
    return supported ? code : defaultLanguage;
}

}  // namespace corvane
