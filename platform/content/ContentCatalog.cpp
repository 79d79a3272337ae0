/*
 * Holds the registered content in two separate sets: entries found by key or label, and resources
 * found by path. Each scene is kept twice, as a CatalogEntry for Locate and as a SceneDefinition
 * for FindScene. Asset and scene registrations pass through AddEntry, which guards the key rules.
 * Lookups scan linearly in registration order and skip assets that are no longer live.
 */
#include "platform/content/ContentCatalog.h"

#include <algorithm>
#include <typeinfo>

#include "platform/content/SceneInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace corvane::platform {

namespace {

// Strips slashes at both ends only: "/Settings/Main/" becomes "Settings/Main", and "/" becomes the
// empty path, which ResourcesAt takes as every resource.
std::string TrimSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    const auto first = path.find_first_not_of('/');
    return first == std::string::npos ? std::string() : path.substr(first);
}

}  // namespace

bool CatalogEntry::Answers(const std::string& keyOrLabel) const {
    return key == keyOrLabel || std::find(labels.begin(), labels.end(), keyOrLabel) != labels.end();
}

ResourceLocation CatalogEntry::Location() const {
    if (isScene) {
        return ResourceLocation(key, typeid(SceneInstance));
    }
    // A live asset reports its dynamic type; one that is gone falls back to plain Object.
    const Object* object = asset.Get();
    return ResourceLocation(key,
                            object != nullptr ? std::type_index(typeid(*object)) : std::type_index(typeid(Object)));
}

ContentCatalog& ContentCatalog::Current() {
    return Engine::Current().Service<ContentCatalog>();
}

void ContentCatalog::AddScene(std::string key, SceneBuilder builder, std::vector<std::string> labels) {
    AddScene(SceneDefinition{std::move(key), std::move(builder), std::move(labels), {}, {}});
}

void ContentCatalog::AddScene(SceneDefinition definition) {
    if (definition.name.empty()) {
        definition.name = definition.key;
    }
    if (definition.path.empty()) {
        definition.path = definition.key;
    }
    // Comes before the push so that a refused key throws while `scenes_` is still unchanged. The
    // key and labels are copied here because the definition is moved on the next line.
    AddEntry(CatalogEntry{definition.key, definition.labels, Ref<Object>(), true});
    scenes_.push_back(std::move(definition));
}

void ContentCatalog::AddPrefab(std::string key, const Ref<GameObject>& prefab, std::vector<std::string> labels) {
    if (!prefab) {
        throw ArgumentNullError("prefab");
    }
    if (!prefab->IsPrefab() || prefab->Parent() != nullptr) {
        throw ArgumentError("'" + prefab->name() + "' is not a prefab root", "prefab");
    }
    AddAsset(std::move(key), Ref<Object>(prefab), std::move(labels));
}

void ContentCatalog::AddAsset(std::string key, const Ref<Object>& asset, std::vector<std::string> labels) {
    if (!asset) {
        throw ArgumentNullError("asset");
    }
    AddEntry(CatalogEntry{std::move(key), std::move(labels), asset, false});
}

void ContentCatalog::AddEntry(CatalogEntry entry) {
    if (entry.key.empty()) {
        throw ArgumentError("A content key must not be empty", "key");
    }
    // Scenes and assets share `entries_`, so one scan covers both. Labels are not compared: a
    // label may equal another entry's key, and that string then answers for both.
    for (const auto& existing : entries_) {
        if (existing.key == entry.key) {
            throw ArgumentError("The content key '" + entry.key + "' is already registered", "key");
        }
    }
    entries_.push_back(std::move(entry));
}

void ContentCatalog::AddResource(std::string path, const Ref<Object>& asset) {
    if (!asset) {
        throw ArgumentNullError("asset");
    }
    resources_.emplace_back(TrimSlashes(std::move(path)), asset);
}

const SceneDefinition* ContentCatalog::FindScene(const std::string& key) const {
    for (const auto& scene : scenes_) {
        if (scene.key == key) {
            return &scene;
        }
    }
    return nullptr;
}

std::vector<const CatalogEntry*> ContentCatalog::Locate(const std::vector<std::string>& keys, MergeMode mode,
                                                        const std::function<bool(const CatalogEntry&)>& accepts) const {
    // Scenes carry no asset, so `isScene` lets them past the liveness test. An empty `accepts`
    // takes every live entry.
    auto usable = [&accepts](const CatalogEntry& entry) {
        return (entry.isScene || entry.asset) && (!accepts || accepts(entry));
    };
    std::vector<const CatalogEntry*> found;
    // Needed for Intersection: `all_of` over no keys is true and would return every usable entry.
    if (keys.empty()) {
        return found;
    }
    if (mode == MergeMode::Intersection) {
        for (const auto& entry : entries_) {
            const bool answersAll =
                std::all_of(keys.begin(), keys.end(), [&entry](const std::string& key) { return entry.Answers(key); });
            if (answersAll && usable(entry)) {
                found.push_back(&entry);
            }
        }
        return found;
    }
    for (const auto& key : keys) {
        for (const auto& entry : entries_) {
            // The search in `found` keeps an entry that answers two keys from being listed twice.
            if (entry.Answers(key) && usable(entry) && std::find(found.begin(), found.end(), &entry) == found.end()) {
                found.push_back(&entry);
            }
        }
        // Stops at the first key with a usable entry, not the first that matches. With keys "a"
        // and "b", where `accepts` refuses all entries of "a", the result comes from "b".
        if (mode == MergeMode::UseFirst && !found.empty()) {
            break;
        }
    }
    return found;
}

std::vector<Ref<Object>> ContentCatalog::ResourcesAt(const std::string& path) const {
    const std::string folder = TrimSlashes(path);
    std::vector<Ref<Object>> found;
    for (const auto& [resourcePath, asset] : resources_) {
        // The slash test keeps matches on whole folder names: "Settings" takes "Settings/Main" but
        // not "SettingsOld", whose character at index 8 is 'O'.
        const bool inside = folder.empty() || resourcePath == folder ||
                            (resourcePath.size() > folder.size() &&
                             resourcePath.compare(0, folder.size(), folder) == 0 && resourcePath[folder.size()] == '/');
        if (inside && asset) {
            found.push_back(asset);
        }
    }
    return found;
}

}  // namespace corvane::platform
