/*
 * Walks the option items of all sources as one lazy sequence. The registry is shared state, and
 * the cursor keeps two positions in it between steps. Each step looks at the registry afresh and
 * returns one shared pointer.
 */
#include "foundation/options/OptionItemRegistry.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/options/OptionItemSource.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticState.h"

namespace corvane {

namespace {
using ItemList = std::vector<std::shared_ptr<OptionItem>>;
using Registry = std::vector<std::pair<platform::Ref<OptionItemSource>, ItemList>>;

Registry& Sources() {
    static platform::StaticHolder<Registry> registry;
    return registry.Get();
}
}  // namespace

LazySequence<std::shared_ptr<OptionItem>> OptionItemRegistry::GetAll() {
    using Step = std::optional<std::shared_ptr<OptionItem>>;
    return LazySequence<std::shared_ptr<OptionItem>>([] {
        // Positions, not iterators, so a registry that changes between steps is never read out of bounds.
        return [source = std::size_t{0}, item = std::size_t{0}]() mutable -> Step {
            const Registry& registry = Sources();
            while (source < registry.size()) {
                const ItemList& items = registry[source].second;
                if (item < items.size()) {
                    return items[item++];
                }
                // The list is used up or empty, so go on to the next source. Lists of 2, 0 and 1
                // items give three steps with a value, then the end.
                ++source;
                item = 0;
            }
            return std::nullopt;
        };
    });
}

}  // namespace corvane
