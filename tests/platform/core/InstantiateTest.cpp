/*
 * Checks what a copy made by `Instantiate` shares with its original and what it gets for itself.
 * `Linked` carries one field for each kind of reference, so a single copy shows which ones are
 * remapped into the new hierarchy, kept or dropped. The last test covers static holders, whose
 * content belongs to the engine that is alive.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/StaticState.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class IPing {
public:
    virtual ~IPing() = default;
    virtual std::string Ping() const = 0;
};

class Linked : public Behaviour, public IPing {
public:
    Ref<Linked> sibling;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> targets;
    InterfaceRef<IPing> pinger;
    Event<> changed;
    std::string Ping() const override { return gameObject()->name(); }
};

using InstantiateTest = EngineFixture;

TEST_F(InstantiateTest, InternalReferencesPointIntoTheCopyAndOthersKeepTheirTarget) {
    auto root = MakeObject("root");
    auto child = MakeObject("child", root);
    auto outside = MakeObject("outside");
    auto a = root->AddComponent<Linked>();
    auto b = child->AddComponent<Linked>();
    a->sibling = b;
    a->outside = outside;
    a->targets = {child->transform(), outside->transform()};
    // Points at the component on the child through its interface, so remapping has to work without
    // knowing the concrete type from the field.
    a->pinger = Ref<IPing>(b.Get());
    // Only the address of `key` matters: it identifies the handler added on the next line.
    int key = 0;
    a->changed.Add(&key, [] {});
    root->transform()->SetPosition(Vector3(5, 0, 0));

    auto copy = Instantiate(a);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->gameObject()->name(), "root(Clone)");
    // `child` is the only child of `root`, so index 0 in the copy is its counterpart.
    auto copiedChild = copy->transform()->GetChild(0);
    EXPECT_EQ(copy->sibling, copiedChild->GetComponent<Linked>());
    EXPECT_EQ(copy->outside, outside);
    // One list mixes both cases: element 0 lies inside the copied hierarchy and is remapped,
    // element 1 lies outside and is kept.
    EXPECT_EQ(copy->targets[0], copiedChild);
    EXPECT_EQ(copy->targets[1], outside->transform());
    EXPECT_EQ(copy->pinger->Ping(), "child");
    EXPECT_EQ(copy->pinger.EngineObject(), Ref<IPing>(copiedChild->GetComponent<Linked>().Get()));
    EXPECT_FALSE(copy->changed.HasHandlers()) << "events are not copied";
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
    EXPECT_EQ(a->sibling, b) << "the original is untouched";
}

TEST_F(InstantiateTest, InstantiateUnderAParentKeepsTheLocalPose) {
    auto parent = MakeObject("parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    auto prefab = GameObject::CreatePrefab("prefab");
    prefab->transform()->SetLocalPosition(Vector3(1, 0, 0));
    auto copy = Instantiate(prefab, parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The prefab's local x of 1 is kept under a parent at x = 10, giving 11 in world space.
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 0, 0));
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST(StaticStateTest, HoldersStartFreshWithEveryEngine) {
    // Being static, the holder outlives both engines, so an empty vector at the end can only come
    // from the reset between them. The inner scope ends the first engine before the second is
    // built.
    static StaticHolder<std::vector<int>> held;
    {
        Engine engine;
        held->push_back(1);
        EXPECT_EQ(held->size(), 1u);
    }
    Engine engine;
    EXPECT_TRUE(held->empty());
}

}  // namespace
}  // namespace corvane::testing
