/*
 * Gives read access to a chapter's level list and resolves its name key to localised text.
 */
#include "foundation/levels/Chapter.h"

#include "foundation/localization/LocalizationRegistry.h"
#include "platform/core/Errors.h"

namespace corvane {

const std::vector<platform::Ref<LevelDefinition>>& Chapter::Levels() const {
    // An empty list passes; only an absent one is refused.
    if (!levels) {
        throw platform::ArgumentNullError("list");
    }
    return *levels;
}

std::string Chapter::DisplayName() const {
    return LocalizationRegistry::Localize(nameKey);
}

}  // namespace corvane
