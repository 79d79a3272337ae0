/*
 * Answers tag queries against a linear list that may be absent. The static forms find the set on
 * the component's own object and pass the question to the member forms, where the array queries
 * repeat the single-tag search for the tags they are given.
 */
#include "foundation/tags/TagSet.h"

#include <algorithm>

namespace corvane {

using namespace corvane::platform;

namespace {

// One try-get on the object itself; its object keeps the set alive for the rest of the call.
const TagSet* FindSet(const Component& component) {
    Ref<TagSet> set;
    return component.TryGetComponent(set) ? set.Get() : nullptr;
}

}  // namespace

bool TagSet::HasTag(const Component& component, const Ref<Tag>& tag) {
    const TagSet* set = FindSet(component);
    return set != nullptr && set->HasTag(tag);
}

bool TagSet::HasTag(const Ref<Component>& component, const Ref<Tag>& tag) {
    return HasTag(*component, tag);
}

bool TagSet::HasAnyTag(const Component& component, std::span<const Ref<Tag>> tags) {
    const TagSet* set = FindSet(component);
    return set != nullptr && set->HasAny(tags);
}

bool TagSet::HasAnyTag(const Ref<Component>& component, std::span<const Ref<Tag>> tags) {
    return HasAnyTag(*component, tags);
}

bool TagSet::HasTag(const Ref<Tag>& tag) const {
    return tags && std::find(tags->begin(), tags->end(), tag) != tags->end();
}

// The list test must come first: all_of over an empty span is true, so without it an object with
// no list would pass.
bool TagSet::HasAll(std::span<const Ref<Tag>> wanted) const {
    return tags && std::all_of(wanted.begin(), wanted.end(), [this](const Ref<Tag>& tag) { return HasTag(tag); });
}

// Stops at the first match; 3 wanted tags against 5 stored ones cost at most 15 comparisons.
bool TagSet::HasAny(std::span<const Ref<Tag>> wanted) const {
    return tags && std::any_of(wanted.begin(), wanted.end(), [this](const Ref<Tag>& tag) { return HasTag(tag); });
}

void TagSet::Add(const Ref<Tag>& tag) {
    if (!tags) {
        tags.emplace();
    }
    tags->push_back(tag);
}

}  // namespace corvane
