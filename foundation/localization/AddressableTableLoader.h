#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/localization/LocalizationTable.h"
#include "foundation/localization/LocalizedAssetTable.h"
#include "foundation/localization/PendingTableLoads.h"
#include "platform/content/Addressables.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

// Loads the tables that carry a caller's key through the addressable content: every text table and every
// asset table labelled with their table label, the key and the game's content scope. Tables of mode 0 load
// first, then tables of mode 2 merge over them; any other mode is skipped.
class AddressableTableLoader : public platform::Behaviour {
public:
    static constexpr const char* TextTableLabel = "LocalizationText";
    static constexpr const char* AssetTableLabel = "LocalizationAssets";
    static constexpr const char* ContentScopeLabel = "Runtime";
    static constexpr const char* kNoTablesPrefix = "Localization: no tables found for keys '";
    static constexpr const char* kNoTablesSuffix = "'";

    // Calls completed (when set) once both table types have finished loading.
    static void LoadAll(const std::string& key, std::function<void()> completed);

private:
    template <class T>
    using TableCallback = void (*)(const platform::Ref<T>&);

    template <class T>
    static const char* TypeLabel() {
        if constexpr (std::is_same_v<T, LocalizationTable>) {
            return TextTableLabel;
        } else if constexpr (std::is_same_v<T, LocalizedAssetTable>) {
            return AssetTableLabel;
        } else {
            return "";
        }
    }

    static void LogNoTables(const std::vector<std::string>& keys);

    template <class T>
    static void LoadTables(const std::string& key, const std::shared_ptr<PendingTableLoads>& tracker,
                           TableCallback<T> load, TableCallback<T> merge);
};

template <class T>
void AddressableTableLoader::LoadTables(const std::string& key, const std::shared_ptr<PendingTableLoads>& tracker,
                                        TableCallback<T> load, TableCallback<T> merge) {
    using namespace corvane::platform;
    const std::vector<std::string> keys{TypeLabel<T>(), key, ContentScopeLabel};
    auto query = Addressables::LoadResourceLocationsAsync<T>(keys, MergeMode::Intersection);
    query.Completed().Add(
        tracker.get(), [tracker, keys, load, merge](AsyncOperationHandle<std::vector<ResourceLocation>> done) {
            const std::size_t count = done.Result().size();
            Addressables::Release(done);
            if (count == 0) {
                LogNoTables(keys);
                return;
            }
            auto assets = Addressables::LoadAssetsAsync<T>(keys, {}, MergeMode::Intersection, true);
            assets.Completed().Add(tracker.get(), [load, merge](AsyncOperationHandle<std::vector<Ref<T>>> loaded) {
                const auto& tables = loaded.Result();
                for (const Ref<T>& table : tables) {
                    if (table->Mode() == ILocalizationTable::kLoadMode) {
                        load(table);
                    }
                }
                for (const Ref<T>& table : tables) {
                    if (table->Mode() == ILocalizationTable::kMergeMode) {
                        merge(table);
                    }
                }
            });
            tracker->Register(assets);
        });
    // After the handler above, which releases the query: its flag closes once the asset load registered.
    tracker->Register(query);
}

}  // namespace corvane
