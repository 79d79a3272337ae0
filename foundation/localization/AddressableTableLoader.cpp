/*
 * Starts a text-table load and an asset-table load for one key, both reporting to a shared tracker
 * that calls back once both have finished. The small functions above LoadAll give the registry's
 * calls the plain function-pointer shape the template takes.
 */
#include "foundation/localization/AddressableTableLoader.h"

#include "platform/core/Debug.h"

namespace corvane {

using namespace corvane::platform;

namespace {

void LoadTexts(const Ref<LocalizationTable>& table) {
    LocalizationRegistry::LoadTable(table);
}
void MergeTexts(const Ref<LocalizationTable>& table) {
    LocalizationRegistry::MergeTable(table);
}
void LoadAssets(const Ref<LocalizedAssetTable>& table) {
    // Rows hold plain Object references, so an asset's real type is checked when Get casts it.
    LocalizationRegistry::LoadAssetTable<Object>(table);
}
void MergeAssets(const Ref<LocalizedAssetTable>& table) {
    LocalizationRegistry::MergeAssetTable<Object>(table);
}

}  // namespace

void AddressableTableLoader::LoadAll(const std::string& key, std::function<void()> completed) {
    auto tracker = std::make_shared<PendingTableLoads>(std::move(completed));
    LoadTables<LocalizationTable>(key, tracker, &LoadTexts, &MergeTexts);
    LoadTables<LocalizedAssetTable>(key, tracker, &LoadAssets, &MergeAssets);
}

void AddressableTableLoader::LogNoTables(const std::vector<std::string>& keys) {
    std::string joined;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // For the key "intro", a text load joins to "LocalizationText,intro,Runtime".
        joined += (i == 0 ? "" : ",") + keys[i];
    }
    Debug::Log(kNoTablesPrefix + joined + kNoTablesSuffix);
}

}  // namespace corvane
