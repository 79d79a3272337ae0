/*
 * Checks how TransitionRegistry picks a transition for a key and how it resets the ones it knows.
 * The registry collects the transitions under its object when it awakes, so each test adds its
 * transitions first and calls MakeRegistry last. Find and NotifyAll are static and work on the
 * registry that is awake. Each stub transition adds its object's name to a shared list when reset,
 * which makes the order visible.
 */
#include "foundation/scenes/TransitionRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ScriptableObject.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

std::vector<std::string>& Resets() {
    static std::vector<std::string> resets;
    return resets;
}

class StubTransition : public SceneTransition {
public:
    void Stop() override {}
    void Reset() override { Resets().push_back(name()); }
    Coroutine PlayOut() override { return NothingToWaitFor(); }
    Coroutine PlayIn() override { return NothingToWaitFor(); }
};

class TransitionRegistryTest : public EngineFixture {
protected:
    TransitionRegistryTest() { Resets().clear(); }

    // The key and the active state are set here, before a registry exists, because an object that
    // is inactive when the registry awakes is left out for good.
    Ref<StubTransition> AddTransition(const std::string& name, const Ref<TransitionKey>& key, bool active = true) {
        auto transition = MakeObject(name, root)->AddComponent<StubTransition>();
        transition->Key = key;
        transition->gameObject()->SetActive(active);
        return transition;
    }

    // The registry awakes after its children exist, as it does when its scene loads.
    Ref<TransitionRegistry> MakeRegistry(const Ref<SceneTransition>& defaultTransition = {}) {
        // Transitions have to exist before this call. The default is assigned after the component
        // is added, and Find still falls back to it.
        auto registry = root->AddComponent<TransitionRegistry>();
        registry->DefaultTransition = defaultTransition;
        return registry;
    }

    Ref<GameObject> root = MakeObject("Transitions");
    Ref<TransitionKey> fade = ScriptableObject::CreateInstance<TransitionKey>("fade");
    Ref<TransitionKey> cut = ScriptableObject::CreateInstance<TransitionKey>("cut");
};

TEST_F(TransitionRegistryTest, FindsTheFirstMatchInHierarchyOrderElseTheDefault) {
    // Carries the key "cut" and also serves as the default, so it is returned both as a match and
    // when nothing matches.
    auto fallback = AddTransition("fallback", cut);
    auto firstFade = AddTransition("first fade", fade);
    AddTransition("second fade", fade);
    auto hiddenKeyless = AddTransition("hidden keyless", {}, false);
    MakeRegistry(fallback);

    EXPECT_EQ(TransitionRegistry::Find(fade), firstFade);
    EXPECT_EQ(TransitionRegistry::Find(cut), fallback);
    // Transitions on inactive objects were not collected; no keyless one: the default.
    EXPECT_EQ(TransitionRegistry::Find({}), fallback);
    EXPECT_EQ(TransitionRegistry::Find(ScriptableObject::CreateInstance<TransitionKey>("other")), fallback);

    // Activated after awake: still not seen.
    hiddenKeyless->gameObject()->SetActive(true);
    EXPECT_EQ(TransitionRegistry::Find({}), fallback);
}

TEST_F(TransitionRegistryTest, EmptyAndDestroyedKeysMatchAKeylessTransition) {
    auto keyed = AddTransition("keyed", fade);
    auto keyless = AddTransition("keyless", {});
    MakeRegistry();

    EXPECT_EQ(TransitionRegistry::Find({}), keyless);
    // The reference to a destroyed key counts as empty, so looking it up behaves like looking up
    // no key at all.
    DestroyImmediate(cut);
    EXPECT_EQ(TransitionRegistry::Find(cut), keyless);
    // A transition whose key asset is gone counts as keyless too, and it comes first.
    DestroyImmediate(fade);
    // Both transitions are now keyless, and "keyed" wins because it was added to the hierarchy
    // first.
    EXPECT_EQ(TransitionRegistry::Find({}), keyed);
}

TEST_F(TransitionRegistryTest, NoMatchAndNoDefaultFindsNothing) {
    AddTransition("keyed", fade);
    MakeRegistry();
    EXPECT_FALSE(TransitionRegistry::Find(cut));
}

TEST_F(TransitionRegistryTest, DestroyedTransitionsAreSkipped) {
    auto first = AddTransition("first", fade);
    auto second = AddTransition("second", fade);
    MakeRegistry();
    // Destroyed after the registry collected it, so both Find and NotifyAll must pass over a dead
    // entry and carry on with the next one.
    DestroyImmediate(first->gameObject());

    EXPECT_EQ(TransitionRegistry::Find(fade), second);
    TransitionRegistry::NotifyAll();
    EXPECT_EQ(Resets(), (std::vector<std::string>{"second"}));
}

TEST_F(TransitionRegistryTest, NotifyAllResetsEveryTransitionInOrder) {
    // Sits on the registry's own object, which is part of the search and comes before the
    // children. Its reset is therefore listed first, under the object name "Transitions".
    root->AddComponent<StubTransition>();
    AddTransition("a", fade);
    AddTransition("b", {});
    MakeRegistry();

    TransitionRegistry::NotifyAll();
    EXPECT_EQ(Resets(), (std::vector<std::string>{"Transitions", "a", "b"}));
}

TEST_F(TransitionRegistryTest, WithoutARegistryBothRaiseANullReference) {
    EXPECT_THROW(TransitionRegistry::Find(fade), NullReferenceError);
    EXPECT_THROW(TransitionRegistry::NotifyAll(), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
