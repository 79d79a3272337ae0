/*
 * Carries a language switch through class-wide state. Start makes the manager the provider and
 * asks for a language; the detected code goes to SetLanguage, which drops a repeat, and
 * LoadLanguage empties the registry before the provider refills it. OnLoaded, passed along as the
 * provider's callback, announces the change.
 */
#include "foundation/localization/LanguageManager.h"

#include <optional>

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/localization/LocalizationSettings.h"
#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticState.h"

namespace corvane {

using namespace corvane::platform;

namespace {

struct ManagerStatics {
    int state = 0;
    Ref<LanguageManager> provider;
    // Unset until SetLanguage first accepts a code; a set but empty code is a different case and
    // reads as the default language.
    std::optional<std::string> currentCode;
};

ManagerStatics& Statics() {
    static StaticHolder<ManagerStatics> statics;
    return statics.Get();
}

}  // namespace

StaticEvent<> LanguageManager::LanguageChanged;

int LanguageManager::State() {
    return Statics().state;
}

void LanguageManager::SetState(int state) {
    Statics().state = state;
}

void LanguageManager::SetLanguage(const std::string& code) {
    auto& statics = Statics();
    // An unset optional equals no string, so a first call passes even with the empty code.
    if (statics.currentCode == code) {
        return;
    }
    if (!statics.provider) {
        throw NullReferenceError("Object reference not set to an instance of an object.");
    }
    // Stored before loading, so listeners that run while tables arrive already read the new code
    // from CurrentLanguage.
    statics.currentCode = code;
    LoadLanguage(code);
}

void LanguageManager::LoadLanguage(const std::string& code) {
    LocalizationRegistry::ClearTexts();
    LocalizationRegistry::ClearAssets();
    Statics().provider->LoadLanguage(code, &LanguageManager::OnLoaded);
}

void LanguageManager::OnLoaded() {
    // Listeners run before the assignment below and still read the previous State.
    LanguageChanged.Raise();
    Statics().state = 1;
}

std::string LanguageManager::CurrentLanguage() {
    const auto& statics = Statics();
    if (!statics.currentCode || !statics.provider) {
        return {};
    }
    const auto settings = LocalizationSettings::Find();
    if (!settings) {
        return {};
    }
    return statics.currentCode->empty() ? settings->DefaultLanguage() : *statics.currentCode;
}

void LanguageManager::Start() {
    // Set before the request: a detector may answer inside it, and SetLanguage throws without a
    // provider.
    Statics().provider = Ref<LanguageManager>(this);
    LocalizationSettings::Find()->RequestLanguage(this, [this](const std::string& code) { OnLanguageDetected(code); });
}

void LanguageManager::OnLanguageDetected(const std::string& code) {
    SetLanguage(code);
}

}  // namespace corvane
