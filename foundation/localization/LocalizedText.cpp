/*
 * Writes a key's registry text into a text component. Enabling, a registry change and a new key or
 * arguments all end in Refresh, which looks the text up afresh.
 */
#include "foundation/localization/LocalizedText.h"

#include "foundation/localization/LocalizationRegistry.h"
#include "platform/system/CultureInfo.h"

namespace corvane {

using namespace corvane::platform;

void LocalizedText::OnEnable() {
    changed_ = LocalizationRegistry::Changed.Subscribe(this, &LocalizedText::Refresh);
    Refresh();
}

void LocalizedText::OnDisable() {
    changed_.Reset();
}

void LocalizedText::SetArguments(Arguments arguments) {
    arguments_ = std::move(arguments);
    Refresh();
}

void LocalizedText::SetKey(std::string key, Arguments arguments) {
    Key = std::move(key);
    // Replaced together with the key before the one refresh, so the new text is not formatted with
    // old arguments.
    arguments_ = std::move(arguments);
    Refresh();
}

void LocalizedText::Refresh() {
    if (!text || !isActiveAndEnabled()) {
        return;
    }
    std::string shown = LocalizationRegistry::Localize(Key);
    // An empty list still goes through the formatter.
    if (arguments_) {
        shown = FormatList(CultureInfo::CurrentCulture(), shown, *arguments_);
    }
    text->SetText(shown);
}

}  // namespace corvane
