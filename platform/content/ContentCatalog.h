#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ResourceLocation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace corvane::platform {

// A scene the content can load: its key, its name and path (both the key when left empty) and the builder
// that fills a freshly created scene. While the builder runs, the new scene is where GameObject::Create and
// Instantiate put root objects.
struct SceneDefinition {
    std::string key;
    std::function<void(Scene)> builder;
    std::vector<std::string> labels;
    std::string name;
    std::string path;
};

// One addressable item: a scene or an asset (data asset, prefab, table, ...), with its labels.
struct CatalogEntry {
    std::string key;
    std::vector<std::string> labels;
    Ref<Object> asset;  // empty for scenes
    bool isScene = false;

    // True when the key is the entry's own key or one of its labels.
    bool Answers(const std::string& keyOrLabel) const;
    ResourceLocation Location() const;
};

// The content of one engine run, registered by the demo content and by tests: scenes, prefabs and assets by
// key with labels, and the assets of the resources folders by path. Keys are unique across scenes and
// assets. Assets handed over as unique_ptr are owned here until the engine shuts down.
class ContentCatalog {
public:
    using SceneBuilder = std::function<void(Scene)>;

    ContentCatalog() = default;
    ContentCatalog(const ContentCatalog&) = delete;
    ContentCatalog& operator=(const ContentCatalog&) = delete;

    static ContentCatalog& Current();

    void AddScene(std::string key, SceneBuilder builder, std::vector<std::string> labels = {});
    void AddScene(SceneDefinition definition);
    // `prefab` must be a prefab root (GameObject::CreatePrefab).
    void AddPrefab(std::string key, const Ref<GameObject>& prefab, std::vector<std::string> labels = {});
    void AddAsset(std::string key, const Ref<Object>& asset, std::vector<std::string> labels = {});
    template <class T>
    Ref<T> AddAsset(std::string key, std::unique_ptr<T> asset, std::vector<std::string> labels = {}) {
        Ref<T> ref(asset.get());
        AddAsset(std::move(key), Ref<Object>(ref), std::move(labels));
        owned_.push_back(std::move(asset));
        return ref;
    }

    // Resources: `path` is the asset's path inside a resources folder, without extension ("Settings/Main").
    void AddResource(std::string path, const Ref<Object>& asset);
    template <class T>
    Ref<T> AddResource(std::string path, std::unique_ptr<T> asset) {
        Ref<T> ref(asset.get());
        AddResource(std::move(path), Ref<Object>(ref));
        owned_.push_back(std::move(asset));
        return ref;
    }

    // The scene registered under the key, or nullptr. The pointer is valid until the next registration.
    const SceneDefinition* FindScene(const std::string& key) const;
    // The live entries that answer the keys under the merge mode and that `accepts` takes, in registration
    // order (Union: in key order, each once).
    std::vector<const CatalogEntry*> Locate(const std::vector<std::string>& keys, MergeMode mode,
                                            const std::function<bool(const CatalogEntry&)>& accepts) const;
    // The live resources at the path or in the folder it names (and its subfolders), in registration order.
    std::vector<Ref<Object>> ResourcesAt(const std::string& path) const;

private:
    void AddEntry(CatalogEntry entry);

    std::vector<SceneDefinition> scenes_;
    std::vector<CatalogEntry> entries_;
    std::vector<std::pair<std::string, Ref<Object>>> resources_;
    std::vector<std::unique_ptr<Object>> owned_;
};

}  // namespace corvane::platform
