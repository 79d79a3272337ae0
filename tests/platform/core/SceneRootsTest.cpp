/*
 * Checks that the active scene's root list keeps its order while objects are destroyed,
 * reparented, reordered and added. The same list is looked at from several sides, by root names,
 * sibling indices, root count and the object a type search finds first, and these must agree after
 * a change. One test makes a few hand-picked moves, the other removes objects by the hundred.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class Marker : public Behaviour {};

class SceneRootsTest : public EngineFixture {
protected:
    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (const auto& root : engine().activeScene().GetRootGameObjects()) {
            names.push_back(root->name());
        }
        return names;
    }
    // A null or destroyed reference gives -1, which matches no real index, so a lost root fails
    // the comparison instead of being dereferenced.
    std::vector<int> SiblingIndices(const std::vector<Ref<GameObject>>& objects) {
        std::vector<int> indices;
        for (const auto& object : objects) {
            indices.push_back(object ? object->transform()->GetSiblingIndex() : -1);
        }
        return indices;
    }
    // The search is expected to visit roots in list order, so this names the first root that has a
    // Marker. At least one must exist, as the result is used unchecked.
    std::string FirstMarked() { return engine().FindObjectOfType<Marker>()->gameObject()->name(); }
};

// Removing roots leaves the others in their order, through every way a root leaves or joins the list.
TEST_F(SceneRootsTest, RootOrderSurvivesRemovalsAndMoves) {
    std::vector<Ref<GameObject>> roots;
    for (int i = 0; i < 8; ++i) {
        roots.push_back(MakeObject("r" + std::to_string(i)));
        roots.back()->AddComponent<Marker>();
    }
    Object::DestroyImmediate(roots[0]);
    Object::DestroyImmediate(roots[3]);
    // Destroy is deferred, so r5 leaves the list during the Tick below, while r0 and r3 are gone
    // at once.
    Object::Destroy(roots[5]);
    Tick();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"r1", "r2", "r4", "r6", "r7"}));
    EXPECT_EQ(engine().activeScene().rootCount(), 5);
    EXPECT_EQ(SiblingIndices({roots[1], roots[2], roots[4], roots[6], roots[7]}), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(FirstMarked(), "r1");

    roots[1]->transform()->SetParent(roots[7]->transform());  // leaves the roots
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"r2", "r4", "r6", "r7"}));
    EXPECT_EQ(FirstMarked(), "r2");
    roots[1]->transform()->SetParent(Ref<Transform>());  // back at the end
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"r2", "r4", "r6", "r7", "r1"}));

    // From r2 r4 r6 r7 r1, the three moves give r7 r2 r4 r6 r1, then r7 r4 r6 r1 r2, then r7 r6 r4
    // r1 r2.
    roots[7]->transform()->SetSiblingIndex(0);
    roots[2]->transform()->SetAsLastSibling();
    roots[6]->transform()->SetSiblingIndex(1);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"r7", "r6", "r4", "r1", "r2"}));
    EXPECT_EQ(SiblingIndices({roots[7], roots[6], roots[4], roots[1], roots[2]}), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(FirstMarked(), "r7");

    auto added = MakeObject("added");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"r7", "r6", "r4", "r1", "r2", "added"}));
    EXPECT_EQ(added->transform()->GetSiblingIndex(), 5);
}

// Many removals in a row (the list closes its gaps now and then) keep the survivors' order and indices, and the
// roots added between them go last.
TEST_F(SceneRootsTest, LongRunsOfRemovalsKeepTheOrder) {
    std::vector<Ref<GameObject>> roots;
    for (int i = 0; i < 300; ++i) {
        roots.push_back(MakeObject(std::to_string(i)));
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        // Multiples of 3 survive, and so does everything above 250: 84 up to 249 plus 49 from 251
        // to 299, 133 in all before the late one.
        if (i % 3 == 0 || i > 250) {
            expected.push_back(std::to_string(i));
        } else {
            Object::DestroyImmediate(roots[static_cast<std::size_t>(i)]);
        }
        // Added in the middle of the removals. It lands at index 300 of the vector, beyond the
        // loop's bound, so it is never destroyed here and must come after all numbered roots.
        if (i == 150) {
            roots.push_back(MakeObject("late"));
        }
    }
    expected.push_back("late");
    EXPECT_EQ(RootNames(), expected);
    const auto objects = engine().activeScene().GetRootGameObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->transform()->GetSiblingIndex(), static_cast<int>(i)) << objects[i]->name();
    }
    // The vector is a copy of the scene's list, so destroying roots does not change what is being
    // iterated.
    for (const auto& root : objects) {
        Object::DestroyImmediate(root);
    }
    EXPECT_EQ(engine().activeScene().rootCount(), 0);
    MakeObject("again");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"again"}));
}

}  // namespace
}  // namespace corvane::testing
