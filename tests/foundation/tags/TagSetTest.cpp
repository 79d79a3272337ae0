/*
 * Checks tag queries on a component that holds a list of tag assets. The static filters start from
 * some component, look for a tag set on the same object and query it, while the member queries
 * work on one set directly. The two routes treat absence differently: an object without a tag set
 * simply does not match, but an empty or destroyed component reference is an error.
 */
#include "foundation/tags/TagSet.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Instantiate.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class TagSetTest : public EngineFixture {
protected:
    // The fixture's base is constructed before these members, so the engine set up by
    // EngineFixture is available when the assets are created.
    Ref<Tag> player = ScriptableObject::CreateInstance<Tag>("Player");
    Ref<Tag> spawn = ScriptableObject::CreateInstance<Tag>("Spawn");
    Ref<Tag> prop = ScriptableObject::CreateInstance<Tag>("Prop");
};

TEST_F(TagSetTest, StaticFiltersLookOnlyAtTheSetOfTheComponentsOwnObject) {
    auto parent = MakeObject("Parent");
    auto parentCollider = parent->AddComponent<BoxCollider>();
    auto child = MakeObject("Child", parent);
    // Only the child carries the player tag. The parent's collider must therefore fail the filter,
    // as tags are not searched for down the hierarchy.
    child->AddComponent<TagSet>()->Add(player);
    auto childCollider = child->AddComponent<BoxCollider>();
    auto bare = MakeObject("Bare")->AddComponent<BoxCollider>();
    auto unlisted = MakeObject("Unlisted");
    // This set never receives a tag, which separates an unfilled list from the bare object that
    // has no set.
    unlisted->AddComponent<TagSet>();
    auto unlistedCollider = unlisted->AddComponent<BoxCollider>();
    const std::vector<Ref<Tag>> both{spawn, player};

    EXPECT_TRUE(TagSet::HasTag(*childCollider, player));
    EXPECT_TRUE(TagSet::HasTag(Ref<Component>(childCollider), player));
    // The list holds spawn and player, and the object has just player, so one match is enough.
    EXPECT_TRUE(TagSet::HasAnyTag(*childCollider, both));
    EXPECT_FALSE(TagSet::HasTag(*childCollider, spawn));
    EXPECT_FALSE(TagSet::HasAnyTag(*childCollider, {}));
    EXPECT_FALSE(TagSet::HasTag(*parentCollider, player));
    EXPECT_FALSE(TagSet::HasAnyTag(*parentCollider, both));
    EXPECT_FALSE(TagSet::HasTag(*bare, player));
    EXPECT_FALSE(TagSet::HasTag(*unlistedCollider, player));
    EXPECT_FALSE(TagSet::HasAnyTag(*unlistedCollider, both));
}

TEST_F(TagSetTest, StaticFiltersRefuseAnEmptyOrDestroyedComponent) {
    auto collider = MakeObject("Gone")->AddComponent<BoxCollider>();
    // The reference outlives its component. Using it gives MissingReferenceError, which keeps a
    // destroyed target distinct from a reference that was never set.
    DestroyImmediate(collider);

    EXPECT_THROW(TagSet::HasTag(Ref<Component>(), player), NullReferenceError);
    EXPECT_THROW(TagSet::HasAnyTag(Ref<Component>(), std::vector<Ref<Tag>>{player}), NullReferenceError);
    EXPECT_THROW(TagSet::HasTag(Ref<Component>(collider), player), MissingReferenceError);
}

TEST_F(TagSetTest, ArrayQueriesOnAbsentEmptyAndFilledLists) {
    auto set = MakeComponent<TagSet>("Tagged");
    const std::vector<Ref<Tag>> none;
    const std::vector<Ref<Tag>> playerAndSpawn{player, spawn};
    const std::vector<Ref<Tag>> playerAndProp{player, prop};

    EXPECT_FALSE(set->HasTag(player));
    // HasAll with an empty query is false while nothing has been added, yet true once the set
    // holds tags. Callers cannot assume that an empty requirement is always met.
    EXPECT_FALSE(set->HasAll(none));
    EXPECT_FALSE(set->HasAny(playerAndSpawn));

    set->Add(player);
    set->Add(spawn);
    EXPECT_TRUE(set->HasAll(none));
    EXPECT_FALSE(set->HasAny(none));
    EXPECT_TRUE(set->HasAll(playerAndSpawn));
    EXPECT_FALSE(set->HasAll(playerAndProp));
    EXPECT_TRUE(set->HasAny(playerAndProp));
}

TEST_F(TagSetTest, DuplicatesAreKept) {
    auto set = MakeComponent<TagSet>("Tagged");
    set->Add(player);
    set->Add(player);
    set->Add(player);

    // The list is optional, so its presence has to be asserted before its size is read.
    ASSERT_TRUE(set->tags.has_value());
    EXPECT_EQ(set->tags->size(), 3u);
    EXPECT_TRUE(TagSet::HasTag(*set, player));
}

TEST_F(TagSetTest, AnInstantiatedCopyCarriesTheSameTagAssets) {
    auto original = MakeObject("Crate");
    original->AddComponent<TagSet>()->Add(prop);

    auto copy = Instantiate(original);

    // The copy is queried with the original prop asset, so cloning the object must keep references
    // to tags and not clone the tags themselves.
    EXPECT_TRUE(copy->GetComponent<TagSet>()->HasTag(prop));
}

}  // namespace
}  // namespace corvane::testing
