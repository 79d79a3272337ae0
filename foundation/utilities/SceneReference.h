#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane {

// Names a scene by its asset path; the scene's name is the path's file name without its extension. Two
// references are equal when their paths are (ordinal; the asset is not compared).
struct SceneReference {
    static constexpr const char* kPathSeparator = " @ ";
    static constexpr const char* kAssetSeparator = " | ";

    // The scene asset; only its text form is used.
    platform::Ref<platform::Object> Asset;
    // The scene's asset path, such as "Assets/Scenes/Level 1.unity". An empty reference when never set.
    std::optional<std::string> Path;

    // Empty for an empty path reference. The text after the last '/' or '\', without its extension. A path
    // holding a NUL character raises an argument error.
    std::optional<std::string> Name() const;
    bool IsSet() const { return Path && !Path->empty(); }
    bool Equals(const SceneReference& other) const { return Path == other.Path; }
    // The path's hash; a null-reference error for an empty path reference.
    int GetHashCode() const;
    // Name, path and asset, each after its separator; empty parts contribute nothing.
    std::string ToString() const;

    friend bool operator==(const SceneReference& a, const SceneReference& b) { return a.Equals(b); }
};

}  // namespace corvane

template <>
struct std::hash<corvane::SceneReference> {
    std::size_t operator()(const corvane::SceneReference& reference) const {
        return static_cast<std::size_t>(reference.GetHashCode());
    }
};
