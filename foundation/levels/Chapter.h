#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/levels/LevelDefinition.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"

namespace corvane {

// A chapter: a localised name and its levels in play order.
class Chapter : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;

    // Localisation key of the chapter's name.
    std::string nameKey;
    // An authored asset the menus show with the chapter.
    platform::Ref<platform::Object> reference;
    // Empty only when never authored; Levels refuses that.
    std::optional<std::vector<platform::Ref<LevelDefinition>>> levels = std::vector<platform::Ref<LevelDefinition>>();

    // A read-only view that follows the list. A chapter without a list raises an argument-null error.
    const std::vector<platform::Ref<LevelDefinition>>& Levels() const;
    // The name in the current language (the key itself when it has no text).
    std::string DisplayName() const;
    const platform::Ref<platform::Object>& Reference() const { return reference; }
};

}  // namespace corvane
