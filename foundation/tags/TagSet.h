#pragma once

#include <optional>
#include <span>
#include <vector>

#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace corvane {

// The tags an object carries. Duplicates are allowed. Only the set on the object itself counts: children and
// parents are not searched.
class TagSet : public platform::Behaviour {
public:
    // Absent until the first Add unless authored.
    std::optional<std::vector<platform::Ref<Tag>>> tags;

    // Whether the component's own object carries the tag (any tags of the array). No TagSet, no list, or an
    // empty array is false. An empty component raises a null-reference error. The filter of trigger callbacks:
    // no allocation.
    static bool HasTag(const platform::Component& component, const platform::Ref<Tag>& tag);
    static bool HasTag(const platform::Ref<platform::Component>& component, const platform::Ref<Tag>& tag);
    static bool HasAnyTag(const platform::Component& component, std::span<const platform::Ref<Tag>> tags);
    static bool HasAnyTag(const platform::Ref<platform::Component>& component,
                          std::span<const platform::Ref<Tag>> tags);

    // All false while the list is absent.
    bool HasTag(const platform::Ref<Tag>& tag) const;
    // True for an empty array once the list exists.
    bool HasAll(std::span<const platform::Ref<Tag>> tags) const;
    bool HasAny(std::span<const platform::Ref<Tag>> tags) const;

    // Creates the list when absent; appends without a duplicate test.
    void Add(const platform::Ref<Tag>& tag);
};

}  // namespace corvane
