/*
 * Covers when lifecycle callbacks run as objects are created, switched on and off, copied and
 * destroyed, and what happens when one throws. Probes write to the shared journal, and a test
 * usually acts, then calls `Take` to compare and empty it, so each expectation covers only what
 * happened since the previous one. Destruction is deferred: `Destroy` marks an object and a later
 * `Tick` carries it out.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/LifecycleRecorder.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Journal = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
protected:
    // Drops entries left behind by an earlier test, since the journal is static.
    LifecycleTest() { LifecycleProbe::Journal().clear(); }
    // Returns the entries and leaves an empty journal in one step.
    Journal Take() { return std::exchange(LifecycleProbe::Journal(), {}); }

    // On an active object Awake and OnEnable run inside `AddComponent`, before the label is set,
    // so they are recorded as "probe". Callers discard them with `Take`. On an inactive object the
    // label is in place before the first callback.
    Ref<LifecycleProbe> Probe(const Ref<GameObject>& object, const std::string& label) {
        auto probe = object->AddComponent<LifecycleProbe>();
        probe->label = label;
        return probe;
    }
};

TEST_F(LifecycleTest, CreateRunsAwakeAndEnableInsideTheCallThenStartBeforeUpdate) {
    auto object = MakeObject();
    object->AddComponent<LifecycleProbe>();
    EXPECT_EQ(Take(), (Journal{"probe.Awake", "probe.OnEnable"}));
    // A frame as long as the fixed delta makes one fixed step due, which shows that Start comes
    // before FixedUpdate as well as Update.
    Tick(1, Time::fixedDeltaTime());
    EXPECT_EQ(Take(), (Journal{"probe.Start", "probe.FixedUpdate", "probe.Update", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivateReactivateAndDestroy) {
    auto parent = MakeObject("parent");
    auto child = MakeObject("child", parent);
    Probe(parent, "p");
    Probe(child, "c");
    Take();

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
    Tick();
    EXPECT_TRUE(Take().empty()) << "inactive objects get no updates";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable"}));

    // Both probes are active again but have not started yet, so the coming frame can record Start
    // and updates before the teardown.
    Destroy(parent);
    Tick(1, 0.0f);
    const Journal journal = Take();
    // Only the teardown is compared. All disables come before the first destroy, parent before
    // child in both groups.
    const Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, ComponentAddedToInactiveObjectWakesOnActivation) {
    auto object = MakeObject();
    object->SetActive(false);
    auto probe = Probe(object, "late");
    // Disabled while the object is still inactive, so activation can show Awake without OnEnable.
    probe->SetEnabled(false);
    EXPECT_TRUE(Take().empty());

    object->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"late.Awake"})) << "awake runs for a disabled component of an active object";
    probe->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"late.OnEnable"}));
    // Disabled again before any frame has run, so Start is still pending and the tick must not
    // deliver it.
    probe->SetEnabled(false);
    Tick();
    EXPECT_EQ(Take(), (Journal{"late.OnDisable"})) << "a disabled component neither starts nor updates";
}

TEST_F(LifecycleTest, InstantiateRunsAwakeAndEnableForActiveCopiesOnly) {
    auto original = MakeObject("original");
    Probe(original, "o");
    Take();

    auto copy = Instantiate(original);
    EXPECT_EQ(copy->name(), "original(Clone)");
    // The label is already copied when the clone's Awake runs; otherwise this would read
    // "probe.Awake".
    EXPECT_EQ(Take(), (Journal{"o.Awake", "o.OnEnable"}));

    original->SetActive(false);
    Take();
    // The copy takes over the inactive state, so its Awake waits for an activation that this test
    // never makes.
    auto inactiveCopy = Instantiate(original);
    EXPECT_FALSE(inactiveCopy->activeSelf());
    EXPECT_TRUE(Take().empty());

    auto prefab = GameObject::CreatePrefab("prefab");
    Probe(prefab, "prefab");
    EXPECT_TRUE(Take().empty()) << "prefabs never run";
    auto spawned = Instantiate(prefab, Vector3(1, 2, 3), Quaternion::identity());
    EXPECT_EQ(Take(), (Journal{"prefab.Awake", "prefab.OnEnable"}));
    EXPECT_EQ(spawned->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(spawned->scene(), engine().activeScene());
}

TEST_F(LifecycleTest, DestroyPassKeepsEveryObjectReadableDuringTeardown) {
    class Neighbour : public Behaviour {
    public:
        Ref<Neighbour> other;
        std::string* seen = nullptr;
        // "gone" would mean that the other object had been cleared before this callback could read
        // it.
        void OnDestroy() override { *seen = other ? other->gameObject()->name() : "gone"; }
    };
    std::string seenByA;
    std::string seenByB;
    auto a = MakeComponent<Neighbour>("a");
    auto b = MakeComponent<Neighbour>("b");
    a->other = b;
    // The components write into these local strings, so both must be destroyed before the test
    // returns; the tick below sees to that.
    a->seen = &seenByA;
    b->other = a;
    b->seen = &seenByB;

    // Both are marked before the tick, so one destroy pass handles them together and each can look
    // at the other during teardown.
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Tick();
    EXPECT_EQ(seenByA, "b");
    EXPECT_EQ(seenByB, "a");
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, ExceptionsAreLoggedAndEndOnlyThatCallback) {
    class Throwing : public Behaviour {
    public:
        int updates = 0;
        void Update() override {
            ++updates;
            throw InvalidOperationError("broken update");
        }
    };
    auto throwing = MakeComponent<Throwing>();
    auto probe = MakeComponent<LifecycleProbe>();
    Take();
    // Two frames give two throws and two log entries. The count of updates shows that a throwing
    // component is not switched off.
    Tick(2);
    EXPECT_EQ(throwing->updates, 2);
    EXPECT_EQ(log().Count(LogType::Exception), 2);
    EXPECT_TRUE(log().Contains(LogType::Exception, "InvalidOperationException: broken update"));
    // The context is the object's name, here the default "Object", followed by the component type.
    EXPECT_EQ(log().Entries().back().context, "Object (Throwing)");
    EXPECT_EQ(std::count(LifecycleProbe::Journal().begin(), LifecycleProbe::Journal().end(), "probe.Update"), 2)
        << "other components keep updating";
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    auto object = MakeObject();
    Destroy(object, 0.5f);
    // Scaled time adds up as 0.25 + 0 + 0.25 = 0.5, so the delay expires only in the last stretch.
    // The full second at scale 0 contributes nothing.
    TickSeconds(0.25f);
    EXPECT_TRUE(object);
    Time::SetTimeScale(0.0f);
    TickSeconds(1.0f);
    EXPECT_TRUE(object) << "no scaled time passes at time scale 0";
    Time::SetTimeScale(1.0f);
    TickSeconds(0.25f);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// Destroys another object from inside Update, through a reference held in a field. The target is
// gone once that frame has finished.
TEST_F(LifecycleTest, ComponentsDestroyThroughReferencesAsScriptsDo) {
    class Cleaner : public Behaviour {
    public:
        Ref<GameObject> target;
        void Update() override { Destroy(target); }
    };
    auto target = MakeObject("target");
    MakeComponent<Cleaner>("cleaner")->target = target;
    Tick();
    EXPECT_FALSE(target);
}

}  // namespace
}  // namespace corvane::testing
