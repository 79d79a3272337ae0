#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace corvane {

// Chooses the language at start-up and loads it into the localisation registry. The manager that started
// last is the provider that loads languages; the provider and the current code are class-wide and survive
// scene loads. Nothing persists the language: it is detected anew at every start.
class LanguageManager : public platform::Behaviour {
public:
    static platform::StaticEvent<> LanguageChanged;

    // 0 until a language finished loading, then 1.
    static int State();
    static void SetState(int state);

    // Nothing when the code is already the current one. Without a live provider raises a null-reference error
    // and keeps the current code, so the same code loads once a provider exists.
    static void SetLanguage(const std::string& code);
    // Clears the registry and has the provider load the code's tables.
    static void LoadLanguage(const std::string& code);
    static void OnLoaded();
    // The current code (the default language for the empty one) while a code is set, a provider lives and the
    // settings asset exists; otherwise empty.
    static std::string CurrentLanguage();

    // Becomes the provider and asks the settings for a language.
    void Start() override;
    void OnLanguageDetected(const std::string& code);

    // Loads the language's tables into the registry, then calls done (when set).
    virtual void LoadLanguage(const std::string& code, std::function<void()> done) = 0;
};

}  // namespace corvane
