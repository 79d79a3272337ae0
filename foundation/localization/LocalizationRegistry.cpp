/*
 * Keeps the current language's texts and assets in two hash maps inside one static state, reached
 * through Texts and Assets. Loading or merging copies a table into its map row by row and raises
 * Changed once at the end, so listeners find the whole table in place. Lookups leave the maps as
 * they are.
 */
#include "foundation/localization/LocalizationRegistry.h"

#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/system/CultureInfo.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr const char* kLoadTextsPrefix = "Localization: loading text table '";
constexpr const char* kMergeTextsPrefix = "Localization: merging text table '";
constexpr const char* kTableSuffix = "'";
constexpr const char* kDuplicatePrefix = "Localization: duplicate key kept its first text: ";

// Sized for the tables of one language.
struct RegistryState {
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, Ref<Object>> assets;

    RegistryState() {
        // Space reserved up front, not a limit: more entries still fit, at the cost of rehashing.
        texts.reserve(128);
        assets.reserve(16);
    }
};

RegistryState& State() {
    static StaticHolder<RegistryState> state;
    return state.Get();
}

}  // namespace

StaticEvent<> LocalizationRegistry::Changed;

std::string LocalizationRegistry::Localize(const std::string& key) {
    if (!IsValidKey(key)) {
        return key;
    }
    const auto& texts = Texts();
    const auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
}

std::string LocalizationRegistry::LocalizeFormat(const std::string& key, std::span<const FormatArg> arguments) {
    // A key without a text becomes the format itself, so braces in such a key are read as
    // placeholders.
    return FormatList(CultureInfo::CurrentCulture(), Localize(key), arguments);
}

void LocalizationRegistry::LoadTable(const Ref<TextTable>& table) {
    LogTable(kLoadTextsPrefix, table->name());
    auto& texts = Texts();
    for (int i = 0; i < table->Count(); ++i) {
        const std::string& key = table->GetKey(i);
        // Checks against earlier tables as well as earlier rows. Rows a=One and a=Two loaded into
        // an empty map leave One and warn once.
        if (!texts.contains(key)) {
            texts.emplace(key, table->GetValue(i));
        } else {
            WarnDuplicate(key);
        }
    }
    // Raised even when the table had no rows or added nothing.
    Changed.Raise();
}

void LocalizationRegistry::MergeTable(const Ref<TextTable>& table) {
    LogTable(kMergeTextsPrefix, table->name());
    auto& texts = Texts();
    for (int i = 0; i < table->Count(); ++i) {
        const std::string& value = table->GetValue(i);
        // Inserts a missing key and overwrites a held one, so the last row wins: a=One followed by
        // a=Two leaves Two.
        texts[table->GetKey(i)] = value;
    }
    Changed.Raise();
}

void LocalizationRegistry::Clear() {
    ClearTexts();
    ClearAssets();
}

void LocalizationRegistry::ClearTexts() {
    // Listeners are not told, so components keep showing the old texts until the next load or
    // merge.
    Texts().clear();
}

void LocalizationRegistry::ClearAssets() {
    Assets().clear();
}

std::unordered_map<std::string, std::string>& LocalizationRegistry::Texts() {
    return State().texts;
}

std::unordered_map<std::string, Ref<Object>>& LocalizationRegistry::Assets() {
    return State().assets;
}

void LocalizationRegistry::LogTable(const char* prefix, const std::string& tableName) {
    Debug::Log(std::string(prefix) + tableName + kTableSuffix);
}

void LocalizationRegistry::WarnDuplicate(const std::string& key) {
    if (key != IgnoredDuplicateKey) {
        Debug::LogWarning(kDuplicatePrefix + key);
    }
}

}  // namespace corvane
