#pragma once

#include <string>
#include <typeindex>
#include <utility>

namespace corvane::platform {

// How the results of several keys combine.
enum class MergeMode {
    None = 0,
    UseFirst = 0,      // the locations of the first key that has any
    Union = 1,         // the locations of every key, each once, in key order
    Intersection = 2,  // the locations that answer every key
};

// Where one content item lives: its key and the type it loads as.
class ResourceLocation {
public:
    ResourceLocation(std::string primaryKey, std::type_index resourceType)
        : primaryKey_(std::move(primaryKey)), resourceType_(resourceType) {}

    const std::string& PrimaryKey() const { return primaryKey_; }
    std::type_index ResourceType() const { return resourceType_; }

private:
    std::string primaryKey_;
    std::type_index resourceType_;
};

}  // namespace corvane::platform
