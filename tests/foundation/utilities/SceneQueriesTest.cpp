/*
 * Checks lazy searches for components across a scene. Building a query does no checking; the first
 * step of enumeration validates the scene and lists its roots, and each root is searched when it
 * is reached. Results therefore depend on what happens to the hierarchy between steps. The fixture
 * makes its own scene active so that newly created objects become roots there.
 */
#include "foundation/utilities/SceneQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/levels/ILevelStartListener.h"
#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class Marker : public Behaviour {};

class Listener : public Behaviour, public ILevelStartListener {
public:
    void OnLevelStarted(const LevelStarted&) override {}
};

class SceneQueriesTest : public EngineFixture {
protected:
    // Activation must come before a test creates objects, since GameObject::Create takes no scene
    // and the queries look in this one.
    SceneQueriesTest() : scene(engine().CreateScene("Queried")) { engine().SetActiveScene(scene); }

    Ref<GameObject> Child(const std::string& name, const Ref<GameObject>& parent) {
        auto child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    template <class T>
    static std::vector<std::string> Names(const LazySequence<Ref<T>>& sequence) {
        std::vector<std::string> names;
        for (const Ref<T>& found : sequence) {
            // Goes through GetObject because T may be an interface such as ILevelStartListener,
            // which has no name of its own.
            names.push_back(found.GetObject()->name());
        }
        return names;
    }

    Scene scene;
};

TEST_F(SceneQueriesTest, FindsEveryComponentUnderTheRootsInHierarchyOrder) {
    auto a = GameObject::Create("A");
    a->AddComponent<Marker>();
    auto a1 = Child("A1", a);
    // The component is disabled here and its object is deactivated below, yet A1 and its child A1x
    // are still expected: the search ignores active state.
    a1->AddComponent<Marker>()->SetEnabled(false);
    Child("A1x", a1)->AddComponent<Marker>();
    a1->SetActive(false);
    Child("A2", a)->AddComponent<Marker>();
    GameObject::Create("B");  // contributes nothing
    GameObject::Create("C")->AddComponent<Marker>();

    // Each object comes before its children, and a whole subtree is finished before the next
    // sibling, so A1x precedes A2 and C comes last.
    EXPECT_EQ(Names(SceneQueries::FindInScene<Marker>(scene)), (std::vector<std::string>{"A", "A1", "A1x", "A2", "C"}));
}

TEST_F(SceneQueriesTest, FindsComponentsByInterface) {
    GameObject::Create("Plain")->AddComponent<Marker>();
    auto listener = GameObject::Create("Listening");
    listener->AddComponent<Listener>();
    Child("Inner", listener)->AddComponent<Listener>();

    EXPECT_EQ(Names(SceneQueries::FindInScene<ILevelStartListener>(scene)),
              (std::vector<std::string>{"Listening", "Inner"}));
    // A valid scene without objects gives an empty result, unlike the default Scene, which is an
    // error.
    EXPECT_TRUE(SceneQueries::FindInScene<ILevelStartListener>(engine().CreateScene("Empty")).ToList().empty());
}

TEST_F(SceneQueriesTest, ChecksRunAtTheFirstStepOfTheEnumeration) {
    // The default Scene is invalid, but creating the query does not throw. The error appears at
    // begin(), so a caller has to guard the enumeration and not just the call.
    auto query = SceneQueries::FindInScene<Marker>(Scene());
    EXPECT_THROW(query.begin(), ArgumentError);

    auto first = GameObject::Create("First");
    first->AddComponent<Marker>();
    auto second = GameObject::Create("Second");
    second->AddComponent<Marker>();
    // begin() already finds the first result, which also fixes the list of roots for the rest of
    // this enumeration.
    auto found = SceneQueries::FindInScene<Marker>(scene).begin();
    EXPECT_EQ((*found)->name(), "First");
    // The second root was listed at the first step; destroyed since, it is an argument-null error.
    Object::DestroyImmediate(second.Get());
    EXPECT_THROW(++found, ArgumentNullError);
}

TEST_F(SceneQueriesTest, ARootIsReadWhenTheEnumerationReachesIt) {
    auto first = GameObject::Create("First");
    first->AddComponent<Marker>();
    auto second = GameObject::Create("Second");
    auto found = SceneQueries::FindInScene<Marker>(scene).begin();
    // Added after begin() but before the enumeration moves on to this root, so the marker is still
    // found.
    second->AddComponent<Marker>();
    ++found;
    // Asserted because dereferencing a finished enumeration on the next line would be invalid.
    ASSERT_TRUE(found != std::default_sentinel);
    EXPECT_EQ((*found)->name(), "Second");
}

TEST_F(SceneQueriesTest, QueriesMayNestWhileOneIsEnumerated) {
    for (const char* name : {"R1", "R2", "R3"}) {
        GameObject::Create(name)->AddComponent<Marker>();
    }
    std::vector<std::string> pairs;
    for (const auto& outer : SceneQueries::FindInScene<Marker>(scene)) {
        for (const auto& inner : SceneQueries::FindInScene<Marker>(scene)) {
            pairs.push_back(outer->name() + inner->name());
        }
    }
    // Three outer results each run a full inner query, giving 3 x 3 pairs. Scratch storage shared
    // between queries would cut this short or mix up the names.
    EXPECT_EQ(pairs.size(), 9u);
    EXPECT_EQ(pairs.back(), "R3R3");
}

TEST_F(SceneQueriesTest, SelectRootsSkipsEmptyResults) {
    GameObject::Create("With")->AddComponent<Marker>();
    GameObject::Create("Without");
    // The selector returns an empty reference for the root without a marker, and the sequence
    // drops it, so callers need no null check.
    const auto selected = SceneQueries::SelectRoots<Ref<Marker>>(
        scene, [](const Ref<GameObject>& root) { return root->GetComponent<Marker>(); });
    EXPECT_EQ(Names(selected), std::vector<std::string>{"With"});
}

}  // namespace
}  // namespace corvane::testing
