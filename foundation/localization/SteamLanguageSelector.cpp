/*
 * Answers a language request with the store's language when its session is initialized. Otherwise
 * it answers at once with the system language and again with the store's once the session reports
 * ready, so one request can run the callback twice.
 */
#include "foundation/localization/SteamLanguageSelector.h"

#include "foundation/localization/LanguageCodes.h"
#include "foundation/store/SteamSession.h"
#include "platform/store/StoreClient.h"

namespace corvane {

using namespace corvane::platform;

namespace {

struct StoreLanguage {
    const char* storeName;
    const char* code;
};

// Every supported language by the store's name for it; any other name falls to the default language.
constexpr StoreLanguage kStoreLanguages[] = {
    {"german", LanguageCodes::GermanCode},   {"english", LanguageCodes::EnglishCode},
    {"french", LanguageCodes::FrenchCode},   {"spanish", LanguageCodes::SpanishCode},
    {"italian", LanguageCodes::ItalianCode},
};

}  // namespace

void SteamLanguageSelector::DetectLanguage(const Callback& callback) {
    if (SteamSession::Initialized()) {
        if (callback) {
            callback(StoreLanguageCode());
        }
        return;
    }
    if (callback) {
        callback(GetSystemLanguageCode());
    }
    // The handler keeps its own copy of the callback, since the caller's reference may no longer
    // be valid when the store reports ready.
    SteamSession::ApiReady.Add(static_cast<const void*>(this), [callback] {
        if (callback) {
            callback(StoreLanguageCode());
        }
    });
}

std::string SteamLanguageSelector::StoreLanguageCode() {
    const std::string name = StoreClient::GetCurrentGameLanguage();
    for (const StoreLanguage& language : kStoreLanguages) {
        if (name == language.storeName) {
            return language.code;
        }
    }
    // An unlisted name gives the empty code, which LocalizationSettings replaces with its default
    // language.
    return {};
}

}  // namespace corvane
