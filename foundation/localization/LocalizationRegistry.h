#pragma once

#include <concepts>
#include <span>
#include <string>
#include <unordered_map>

#include "foundation/tables/LookupTableAsset.h"
#include "platform/core/Errors.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/system/Format.h"

namespace corvane {

// The texts and assets of the current language, by key. Language loading clears the registry and fills it
// from table assets; everything else only reads it. A missing key degrades quietly: its text is the key
// itself and its asset is empty.
class LocalizationRegistry {
public:
    using TextTable = LookupTableAsset<std::string, std::string>;
    template <class T>
    using AssetTable = LookupTableAsset<std::string, platform::Ref<T>>;

    // Repeated rows under this key are expected in tables and do not warn.
    static constexpr const char* IgnoredDuplicateKey = "---";

    // Raised after every load or merge of a table. Listeners run synchronously inside it.
    static platform::StaticEvent<> Changed;

    // An empty key is returned as given; a key without a text is returned itself. Never logs.
    static std::string Localize(const std::string& key);

    // The key's text as a composite format (current culture) filled with the arguments. The text is content,
    // so a malformed placeholder or one without an argument raises a format error.
    static std::string LocalizeFormat(const std::string& key, std::span<const platform::FormatArg> arguments);
    template <class... Args>
    requires(std::constructible_from<platform::FormatArg, const Args&>&&...) static std::string
        LocalizeFormat(const std::string& key, const Args&... arguments) {
        const platform::FormatArg list[] = {platform::FormatArg(arguments)..., platform::FormatArg()};
        return LocalizeFormat(key, std::span<const platform::FormatArg>(list, sizeof...(Args)));
    }

    // Empty when the key is empty, has no asset, or its asset is not a T.
    template <class T>
    static platform::Ref<T> Get(const std::string& key) {
        if (!IsValidKey(key)) {
            return {};
        }
        const auto& assets = Assets();
        const auto found = assets.find(key);
        return found == assets.end() ? platform::Ref<T>() : platform::RefCast<T>(found->second);
    }

    // Adds the table's texts; a key already held keeps its first text and warns. Raises Changed. An empty
    // table reference raises a null-reference error.
    static void LoadTable(const platform::Ref<TextTable>& table);
    // Sets the table's texts over those held, without warnings. Raises Changed.
    static void MergeTable(const platform::Ref<TextTable>& table);

    template <class T>
    static void LoadAssetTable(const platform::Ref<AssetTable<T>>& table) {
        LogTable(kLoadAssetsPrefix, table->name());
        auto& assets = Assets();
        for (int i = 0; i < table->Count(); ++i) {
            const std::string& key = table->GetKey(i);
            if (!assets.contains(key)) {
                assets.emplace(key, table->GetValue(i));
            } else {
                WarnDuplicate(key);
            }
        }
        Changed.Raise();
    }

    template <class T>
    static void MergeAssetTable(const platform::Ref<AssetTable<T>>& table) {
        LogTable(kMergeAssetsPrefix, table->name());
        auto& assets = Assets();
        for (int i = 0; i < table->Count(); ++i) {
            const platform::Ref<T>& value = table->GetValue(i);
            assets[table->GetKey(i)] = value;
        }
        Changed.Raise();
    }

    // None of the clears raises Changed.
    static void Clear();
    static void ClearTexts();
    static void ClearAssets();

    static bool IsValidKey(const std::string& key) { return !key.empty(); }

private:
    static constexpr const char* kLoadAssetsPrefix = "Localization: loading asset table '";
    static constexpr const char* kMergeAssetsPrefix = "Localization: merging asset table '";

    static std::unordered_map<std::string, std::string>& Texts();
    static std::unordered_map<std::string, platform::Ref<platform::Object>>& Assets();
    static void LogTable(const char* prefix, const std::string& tableName);
    static void WarnDuplicate(const std::string& key);
};

}  // namespace corvane
