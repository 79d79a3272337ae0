// Every write to a transform puts it on the list of changed transforms, once until the list is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

// Counts by address instead of just searching, so a transform listed twice shows up as 2. Null
// entries left by destroyed transforms never match.
int TimesListed(const Transform& transform) {
    const auto& changed = Transform::changedTransforms();
    return static_cast<int>(std::count(changed.begin(), changed.end(), &transform));
}

class TransformChangeListTest : public EngineFixture {
protected:
    TransformChangeListTest() {
        other = MakeObject("Other");
        object = MakeObject("Object");
        child = MakeObject("Child", object);
        // Setting up the hierarchy can itself list transforms, so the list is emptied to let each
        // test see its own writes alone.
        Transform::ClearChangedTransforms();
    }

    // Stands outside the object and child hierarchy. It serves as the new parent in the SetParent
    // case and is otherwise left alone.
    Ref<GameObject> other;
    Ref<GameObject> object;
    Ref<GameObject> child;
};

struct WriteCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // objects they work on as arguments.
    void (*write)(GameObject& object, GameObject& child, GameObject& other);
    bool childListed;  // the write goes through the child (parenting)
};

// The cases share one hierarchy and run in table order, each starting from what the one before
// left behind. DetachChildren, for example, makes the child a root, and SetParent then puts it
// under the other object. A new case must really change something at its place in the table:
// setting the layer an object already has lists nothing, so SetLayer needs a value other than the
// current one.
TEST_F(TransformChangeListTest, EveryWritePathListsTheTransformOnceAndAdvancesItsStamp) {
    const WriteCase cases[] = {
        {"SetLocalPosition",
         [](GameObject& o, GameObject&, GameObject&) {
             o.transform()->SetLocalPosition({1, 2, 3});
         },
         false},
        {"SetLocalRotation",
         [](GameObject& o, GameObject&, GameObject&) { o.transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0)); },
         false},
        {"SetLocalScale",
         [](GameObject& o, GameObject&, GameObject&) {
             o.transform()->SetLocalScale({2, 2, 2});
         },
         false},
        {"SetPosition",
         [](GameObject& o, GameObject&, GameObject&) {
             o.transform()->SetPosition({4, 5, 6});
         },
         false},
        {"SetRotation",
         [](GameObject& o, GameObject&, GameObject&) { o.transform()->SetRotation(Quaternion::Euler(10, 0, 0)); },
         false},
        {"SetPositionAndRotation",
         [](GameObject& o, GameObject&, GameObject&) {
             o.transform()->SetPositionAndRotation({1, 1, 1}, Quaternion::identity());
         },
         false},
        {"Translate",
         [](GameObject& o, GameObject&, GameObject&) {
             o.transform()->Translate({0, 1, 0});
         },
         false},
        {"Rotate",
         [](GameObject& o, GameObject&, GameObject&) {
             o.transform()->Rotate({0, 90, 0});
         },
         false},
        {"LookAt", [](GameObject& o, GameObject&, GameObject&) { o.transform()->LookAt(Vector3(0, 0, 10)); }, false},
        {"SetLayer", [](GameObject& o, GameObject&, GameObject&) { o.SetLayer(5); }, false},
        {"DetachChildren", [](GameObject& o, GameObject&, GameObject&) { o.transform()->DetachChildren(); }, true},
        {"SetParent",
         [](GameObject&, GameObject& c, GameObject& other) { c.transform()->SetParent(other.transform(), false); },
         true},
        {"TwoWritesInARow",
         [](GameObject& o, GameObject&, GameObject&) {
             // The second write finds the transform already listed and must not add another entry.
             o.transform()->SetPosition({1, 0, 0});
             o.transform()->SetPosition({0, 0, 0});
         },
         false},
    };
    for (const WriteCase& write : cases) {
        // DetachChildren is called on the parent, but it is the child whose parent changes, so the
        // child is the one checked.
        Transform& target = write.childListed ? *child->transform() : *object->transform();
        // The stamp runs on from case to case and is not reset with the list, so it is compared
        // with its value just before the write, not with a fixed number.
        const std::uint64_t stampBefore = target.changeStamp();
        Transform::ClearChangedTransforms();
        // Without this check, a flag left over from the previous case could make a write that
        // lists nothing look right.
        ASSERT_FALSE(target.listedAsChanged()) << write.name;
        write.write(*object, *child, *other);
        EXPECT_TRUE(target.listedAsChanged()) << write.name;
        EXPECT_EQ(TimesListed(target), 1) << write.name;
        EXPECT_GT(target.changeStamp(), stampBefore) << write.name;
        // In the SetParent case this shows that gaining a child does not count as a change to the
        // new parent.
        EXPECT_EQ(TimesListed(*other->transform()), 0) << write.name;
    }
}

TEST_F(TransformChangeListTest, AReadOrAnUnchangedLayerListsNothing) {
    static_cast<void>(object->transform()->position());
    static_cast<void>(child->transform()->rotation());
    object->SetLayer(object->layer());
    // Looking at its own position gives no direction to turn to, so the rotation is not written.
    object->transform()->LookAt(object->transform()->position());
    EXPECT_TRUE(Transform::changedTransforms().empty());
}

// A destroyed transform leaves a null entry; objects made and destroyed with no one clearing the list do not make
// it grow for ever, and the ones still listed keep their order.
TEST_F(TransformChangeListTest, DestroyedTransformsLeaveTheListAndItStaysSmall) {
    object->transform()->SetPosition({1, 0, 0});
    child->transform()->SetPosition({2, 0, 0});
    // The child was written second, so it holds entry 1. Its destruction nulls that entry in
    // place: the size stays 2 and the entry before it does not shift.
    platform::Object::DestroyImmediate(child);
    ASSERT_EQ(Transform::changedTransforms().size(), 2u);
    EXPECT_EQ(Transform::changedTransforms()[1], nullptr);

    // Makes and destroys 2000 objects without clearing the list. If their dead entries were never
    // dropped, the list would go far past the limit of 200 checked below, which still leaves room
    // for some nulls between clean-ups.
    for (int round = 0; round < 50; ++round) {
        std::vector<Ref<GameObject>> made;
        for (int i = 0; i < 40; ++i) {
            made.push_back(MakeObject("Made" + std::to_string(i)));
        }
        for (const auto& one : made) {
            platform::Object::DestroyImmediate(one);
        }
    }
    // Written after all the rounds, so it must come behind the object listed before them.
    other->transform()->SetPosition({3, 0, 0});
    const auto& changed = Transform::changedTransforms();
    EXPECT_LT(changed.size(), 200u);
    std::vector<const Transform*> live;
    // The pointer itself is the condition, so null entries are left out and the live ones keep
    // their order.
    std::copy_if(changed.begin(), changed.end(), std::back_inserter(live), [](const Transform* t) { return t; });
    EXPECT_EQ(live, (std::vector<const Transform*>{object->transform().Get(), other->transform().Get()}));
    EXPECT_TRUE(object->transform()->listedAsChanged());

    // Clearing must reset the transform's own flag along with the list, or the flag would claim an
    // entry that no longer exists.
    Transform::ClearChangedTransforms();
    EXPECT_TRUE(Transform::changedTransforms().empty());
    EXPECT_FALSE(object->transform()->listedAsChanged());
}

}  // namespace
}  // namespace corvane::testing
