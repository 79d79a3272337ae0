/*
 * Checks which objects hear about trigger and collision events, in what order and how often.
 * Recorder components write each callback down as a line of text, and the tests step the engine by
 * fixed steps and compare the lines. Creating, moving or removing something shows up only after a
 * step, so each change is followed by one or more. Logs are cleared between phases where only the
 * events of the latest change should count.
 */
#include "platform/physics/Collision.h"

#include <gmock/gmock.h>

#include "platform/core/Errors.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::Ref;
using platform::Rigidbody;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Seconds of game time in each step; 50 steps make one second.
constexpr float kStep = 0.02f;

// Fails in its callback on purpose, to show that one broken component does not keep the event from
// the others.
class Thrower : public platform::Behaviour {
public:
    void OnTriggerEnter(platform::Collider&) override { throw platform::InvalidOperationError("boom"); }
};

// A static trigger zone and a kinematic probe moved in and out of it.
class PhysicsTriggerTest : public EngineFixture {
protected:
    // The zone reaches from -1 to 1 on each axis. The probe, of radius 0.5, starts clear of it at
    // x = 5. It is kinematic, so neither gravity nor contacts move it and its position is what the
    // test sets.
    PhysicsTriggerTest() {
        zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject()->AddComponent<CallbackRecorder>();
        probe = MakeSphere("Probe", {5, 0, 0}, 0.5f);
        probe->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        probeLog = probe->gameObject()->AddComponent<CallbackRecorder>();
    }
    void Steps(int count = 1) { Tick(count, kStep); }
    // Moves and then steps once, because the overlap is found during the step and not when the
    // position is set.
    void MoveProbe(const Vector3& position) {
        probe->transform()->SetPosition(position);
        Steps();
    }

    Ref<platform::BoxCollider> zone;
    Ref<platform::SphereCollider> probe;
    Ref<CallbackRecorder> zoneLog;
    Ref<CallbackRecorder> probeLog;
};

TEST_F(PhysicsTriggerTest, EnterAndExitReachEveryComponentOnBothObjects) {
    // Physics callbacks reach disabled components too, so this recorder must hold the same lines
    // as the enabled one.
    auto disabled = zone->gameObject()->AddComponent<CallbackRecorder>();
    disabled->SetEnabled(false);
    MoveProbe({0.5f, 0, 0});
    // Staying inside for further steps must not add another enter.
    Steps(3);
    MoveProbe({5, 0, 0});
    EXPECT_THAT(zoneLog->lines, ElementsAre("trigger enter Probe", "trigger exit Probe"));
    EXPECT_THAT(disabled->lines, ElementsAre("trigger enter Probe", "trigger exit Probe"));
    EXPECT_THAT(probeLog->lines, ElementsAre("trigger enter Zone", "trigger exit Zone"));
}

TEST_F(PhysicsTriggerTest, NoExitWhenAColliderGoesAwayAndEnterAgainWhenItReturns) {
    MoveProbe({0.5f, 0, 0});
    // Deactivating the object takes its collider out of the world and ends the pair without an
    // exit. On return the pair counts as new.
    probe->gameObject()->SetActive(false);
    Steps(2);
    probe->gameObject()->SetActive(true);
    Steps();
    zone->SetEnabled(false);
    Steps(2);
    zone->SetEnabled(true);
    Steps();
    // One enter each from the first move, the probe's return and the zone's return, with no exit
    // in between.
    EXPECT_THAT(zoneLog->lines, ElementsAre("trigger enter Probe", "trigger enter Probe", "trigger enter Probe"));

    // The probe has recorded the earlier enters too; without clearing, the check for silence after
    // the destruction would fail.
    probeLog->lines.clear();
    platform::Object::Destroy(zone->gameObject().Get());
    Steps(3);
    EXPECT_THAT(probeLog->lines, IsEmpty());
}

TEST_F(PhysicsTriggerTest, TriggersNeedARigidbodyOnOneSide) {
    // Lies at the centre of the zone, but neither object has a Rigidbody. The probe waits outside
    // at x = 5, so the zone's log must stay empty as well.
    auto still = MakeSphere("Still", {0, 0, 0}, 0.5f);
    auto stillLog = still->gameObject()->AddComponent<CallbackRecorder>();
    Steps(2);
    EXPECT_THAT(stillLog->lines, IsEmpty());
    EXPECT_THAT(zoneLog->lines, IsEmpty());
}

TEST_F(PhysicsTriggerTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    // Added between the fixture's recorder and the one below, so that a component follows the
    // failing one.
    zone->gameObject()->AddComponent<Thrower>();
    auto after = zone->gameObject()->AddComponent<CallbackRecorder>();
    MoveProbe({0, 0, 0});
    EXPECT_TRUE(log().Contains(platform::LogType::Exception, "boom"));
    EXPECT_THAT(after->lines, ElementsAre("trigger enter Probe"));
}

// The sensor has no body of its own and belongs to the probe's. Its trigger event goes to the
// sensor object and to the object with the Rigidbody. The probe's own solid collider adds nothing,
// because a kinematic body and a static wall do not report to each other.
TEST_F(PhysicsTriggerTest, ChildTriggersAlsoReportToTheirBodysObject) {
    auto sensor = MakeObject("Sensor", probe->gameObject());
    auto sensorBox = sensor->AddComponent<platform::BoxCollider>();
    sensorBox->SetIsTrigger(true);
    auto sensorLog = sensor->AddComponent<CallbackRecorder>();
    auto wall = MakeBox("Wall", {0, 20, 0}, {1, 1, 1});
    MoveProbe({0, 19, 0});
    EXPECT_THAT(sensorLog->lines, ElementsAre("trigger enter Wall"));
    EXPECT_THAT(probeLog->lines, ElementsAre("trigger enter Wall"));
}

class PhysicsCollisionTest : public EngineFixture {
protected:
    void Steps(int count = 1) { Tick(count, kStep); }
};

// Appends "<object>: <callback> <other>" to one log shared by a scene's objects, so the order across them shows.
class SharedRecorder : public platform::Behaviour {
public:
    // Not owned. It must be set before the first callback, since Add uses it without a null check;
    // Watch does this when it adds the component.
    std::vector<std::string>* log = nullptr;

    void OnTriggerEnter(platform::Collider& other) override { Add("trigger enter ", other); }
    void OnTriggerExit(platform::Collider& other) override { Add("trigger exit ", other); }
    void OnCollisionEnter(platform::Collision& collision) override { Add("collision enter ", *collision.collider()); }
    void OnCollisionExit(platform::Collision& collision) override { Add("collision exit ", *collision.collider()); }

private:
    // The line begins with the receiving object, so both sides of a pair can be told apart in the
    // shared log.
    void Add(const std::string& what, const platform::Collider& other) {
        log->push_back(gameObject()->name() + ": " + what + other.name());
    }
};

// Pairs at rest in three places: a crate on layer 9 on a floor on layer 0, a probe on layer 0 in a trigger zone on
// layer 9, and a crate on a floor both on layer 3; a compound body whose child trigger lies in a second zone.
class PhysicsMembershipTest : public PhysicsCollisionTest {
protected:
    // The order of creation matters, because the tests expect pairs in that order. The three
    // groups stand far apart in x, so no group touches another. Layers are set before the first
    // step, so the first enter events already reflect them.
    PhysicsMembershipTest() {
        Watch(MakeBox("Floor0", {0, -0.5f, 0}, {10, 1, 10}));
        crate9 = Watch(MakeBox("Crate9", {0, 0.5f, 0}, {1, 1, 1}))->gameObject()->AddComponent<Rigidbody>();
        crate9->gameObject()->SetLayer(9);
        auto zone9 = Watch(MakeBox("Zone9", {5, 0.5f, 0}, {2, 2, 2}));
        zone9->SetIsTrigger(true);
        zone9->gameObject()->SetLayer(9);
        auto probe = Watch(MakeSphere("Probe0", {5, 0.5f, 0}, 0.3f));
        // Kinematic, so it stays inside Zone9 and does not fall out of it.
        probe->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto floor3 = Watch(MakeBox("Floor3", {30, -0.5f, 0}, {10, 1, 10}));
        floor3->gameObject()->SetLayer(3);
        auto crate3 = Watch(MakeBox("Crate3", {30, 0.5f, 0}, {1, 1, 1}));
        crate3->gameObject()->SetLayer(3);
        crate3->gameObject()->AddComponent<Rigidbody>();

        Watch(MakeBox("Floor1", {-30, -0.5f, 0}, {10, 1, 10}));
        auto zone1 = Watch(MakeBox("Zone1", {-30, 3, 0}, {2, 2, 2}));
        zone1->SetIsTrigger(true);
        cart = MakeObject("Cart");
        cart->transform()->SetPosition({-30, 0.5f, 0});
        cartBody = cart->AddComponent<Rigidbody>();
        Watch(cart->AddComponent<platform::BoxCollider>());
        auto mast = MakeObject("Mast", cart);
        // Puts the mast at a height of 3, the middle of Zone1, while the cart's own box ends at 1
        // and stays below the zone.
        mast->transform()->SetLocalPosition({0, 2.5f, 0});
        auto flag = mast->AddComponent<platform::SphereCollider>();
        flag->SetIsTrigger(true);
        Watch(flag);
        // Lets the bodies settle, so the log holds the enter events of every pair before a test
        // begins.
        Steps(30);
    }

    template <class T>
    Ref<T> Watch(Ref<T> collider) {
        // Gives the collider's object a recorder bound to this fixture's log. The collider is
        // returned with its own type, so the setup calls can be chained. The template keyword is
        // needed because the type of the object depends on T.
        collider->gameObject()->template AddComponent<SharedRecorder>()->log = &log;
        return collider;
    }

    std::vector<std::string> log;
    Ref<Rigidbody> crate9;
    Ref<platform::GameObject> cart;
    Ref<Rigidbody> cartBody;
};

TEST_F(PhysicsMembershipTest, IgnoringALayerPairPartsOnlyThePairsOfThoseLayers) {
    // Pairs in the order of their colliders' creation; the lower side first.
    EXPECT_THAT(
        log,
        ElementsAre("Floor0: collision enter Crate9", "Crate9: collision enter Floor0", "Zone9: trigger enter Probe0",
                    "Probe0: trigger enter Zone9", "Floor3: collision enter Crate3", "Crate3: collision enter Floor3",
                    "Floor1: collision enter Cart", "Cart: collision enter Floor1", "Zone1: trigger enter Mast",
                    "Mast: trigger enter Zone1", "Cart: trigger enter Zone1"));
    // Drops the enter events checked above, leaving only what the layer change causes.
    log.clear();
    // Ignoring a pair of layers ends its contacts with exit events, unlike deactivating or
    // destroying a collider. The crates and floors on other pairs of layers must stay silent.
    platform::Physics::IgnoreLayerCollision(0, 9);
    Steps();
    EXPECT_THAT(log, ElementsAre("Floor0: collision exit Crate9", "Crate9: collision exit Floor0",
                                 "Zone9: trigger exit Probe0", "Probe0: trigger exit Zone9"));
    log.clear();
    // Without its contact the crate has begun to fall. It is put back at rest so that it meets the
    // floor at once when the layers are joined again.
    crate9->SetPosition({0, 0.5f, 0});
    crate9->SetVelocity(Vector3::zero());
    // The layers are given in the other order, which must address the same pair.
    platform::Physics::IgnoreLayerCollision(9, 0, false);
    Steps(5);
    EXPECT_THAT(log, ElementsAre("Floor0: collision enter Crate9", "Crate9: collision enter Floor0",
                                 "Zone9: trigger enter Probe0", "Probe0: trigger enter Zone9"));
    EXPECT_NEAR(crate9->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsMembershipTest, ARemovedBodyLeavesItsCollidersStaticAndTheOthersAlone) {
    log.clear();
    // Removes only the Rigidbody; the object and its colliders remain. The exit in the zone
    // reaches the mast but not the cart, since no body links the two any more.
    platform::Object::DestroyImmediate(cartBody.Get());
    Steps(3);
    // Static against static: the cart's box leaves the floor and its flag the zone; nothing else changes.
    EXPECT_THAT(log, ElementsAre("Floor1: collision exit Cart", "Cart: collision exit Floor1",
                                 "Zone1: trigger exit Mast", "Mast: trigger exit Zone1"));
    EXPECT_EQ(cart->transform()->position(), Vector3(-30, 0.5f, 0));
    platform::RaycastHit hit;
    // Triggers are ignored, as the ray would otherwise meet Zone1 and the mast's sphere before the
    // cart. The hit at y = 1, the top of its box, shows that the collider still stands in the
    // world.
    ASSERT_TRUE(platform::Physics::Raycast({{-30, 10, 0}, Vector3::down()}, hit, 20.0f,
                                           platform::Physics::kDefaultRaycastLayers,
                                           platform::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider()->name(), "Cart");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    log.clear();
    // A new body takes up the colliders of the object and its child, so the cart hears about the
    // zone again.
    cart->AddComponent<Rigidbody>();
    Steps();
    EXPECT_THAT(log,
                ElementsAre("Floor1: collision enter Cart", "Cart: collision enter Floor1", "Zone1: trigger enter Mast",
                            "Mast: trigger enter Zone1", "Cart: trigger enter Zone1"));
}

TEST_F(PhysicsCollisionTest, AFallingBodyEntersOnceWithItsImpactAndExitsWhenLifted) {
    auto floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto floorLog = floor->gameObject()->AddComponent<CallbackRecorder>();
    auto crate = MakeBox("Crate", {0, 1.5f, 0}, {1, 1, 1});
    auto body = crate->gameObject()->AddComponent<Rigidbody>();
    auto crateLog = crate->gameObject()->AddComponent<CallbackRecorder>();
    // The fall of one metre takes about 0.45 s, and 60 steps are 1.2 s. The crate has long been
    // resting by then, yet only one enter may be recorded.
    Steps(60);
    ASSERT_THAT(crateLog->lines, ElementsAre("collision enter Floor"));
    ASSERT_THAT(floorLog->lines, ElementsAre("collision enter Crate"));

    // Fell one metre: about sqrt(2 g h) = 4.43 m/s when it met the floor.
    const platform::Collision& hit = crateLog->collisions.front();
    // The sign depends on the receiver: it is the other side's velocity minus its own. The crate
    // falls at -4.43, so it sees +4.43 and the floor sees -4.43. The tolerance allows for the step
    // at which the contact is found.
    EXPECT_NEAR(hit.relativeVelocity().y, 4.43f, 0.25f);
    EXPECT_EQ(hit.collider(), Ref<platform::Collider>(floor));
    // The floor has no Rigidbody, so the reference is empty; the floor's own record names the
    // crate's body.
    EXPECT_FALSE(hit.rigidbody());
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f) << "the crate's contacts point from the floor to it";
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.02f);
    // The count itself is the first index past the end.
    EXPECT_THROW(hit.GetContact(hit.contactCount()), platform::IndexOutOfRangeError);
    const platform::Collision& seenByFloor = floorLog->collisions.front();
    EXPECT_NEAR(seenByFloor.relativeVelocity().y, -4.43f, 0.25f);
    EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(seenByFloor.rigidbody(), body);

    body->SetPosition({0, 3, 0});
    Steps(2);
    EXPECT_THAT(crateLog->lines, ElementsAre("collision enter Floor", "collision exit Floor"));
    // By the time of the exit the bodies no longer touch, so there are no contact points to
    // report.
    EXPECT_EQ(crateLog->collisions.back().contactCount(), 0);
}

TEST_F(PhysicsCollisionTest, KinematicAndStaticCollidersDoNotReportToEachOther) {
    auto floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto floorLog = floor->gameObject()->AddComponent<CallbackRecorder>();
    // Reaches from y = -0.1 to 0.9 and so overlaps the floor by 0.1. The silence comes from the
    // kind of the bodies and not from a gap.
    auto platformBox = MakeBox("Platform", {0, 0.4f, 0}, {1, 1, 1});
    platformBox->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(5);
    EXPECT_THAT(floorLog->lines, IsEmpty());
}

}  // namespace
}  // namespace corvane::testing
