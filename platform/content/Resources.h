#pragma once

#include <string>
#include <vector>

#include "platform/content/ContentCatalog.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// The assets of the resources folders, as the catalogue registers them by path.
class Resources {
public:
    // Every live asset of type T at the path or inside the folder it names (subfolders included), in the
    // order they were registered. The empty path names every resource.
    template <class T>
    static std::vector<Ref<T>> LoadAll(const std::string& path) {
        std::vector<Ref<T>> found;
        for (const Ref<Object>& asset : ContentCatalog::Current().ResourcesAt(path)) {
            if (auto typed = RefCast<T>(asset)) {
                found.push_back(typed);
            }
        }
        return found;
    }
};

}  // namespace corvane::platform
