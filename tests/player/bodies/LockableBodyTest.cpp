/*
 * Drives a lockable prop through its life in a player's hands and checks its physics, its locks,
 * its charge and its hover layer. Grabbing swaps in carry settings and releasing restores the
 * authored ones. Locks are kept per source component, and any one of them stops hovering.
 * Targeting charges the body over 0.5 s, and a full charge asks the holder to let go and places a
 * lock of the body's own. Times are exact because a default frame is 1/64 s, so 16 frames make
 * 0.25 s without rounding.
 */
#include "player/bodies/LockableBody.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "player/exchange/ExchangeableObject.h"
#include "tests/support/EngineFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

constexpr int kPropLayer = 9;
constexpr int kHoverLayer = 8;

// An empty component that serves as the owner of a lock, since locks are told apart by the
// component that set them.
class Source : public Behaviour {};

// A crate on the props layer with a rubber surface, set up inactive as content arrives, then activated.
class LockableBodyTest : public testing::EngineFixture {
protected:
    LockableBodyTest() {
        // The layer names are registered before the body becomes active, because the hover layer
        // is looked up by name.
        LayerMask::SetLayerName(kHoverLayer, LockableBody::kHoverLayerName);
        LayerMask::SetLayerName(kPropLayer, "Props");
        SoundBank::RegisterEvent("Play_Impact", 200);
        auto object = MakeObject("Crate");
        object->SetActive(false);
        object->SetLayer(kPropLayer);
        rigidbody = object->AddComponent<Rigidbody>();
        rigidbody->SetUseGravity(false);
        collider = object->AddComponent<BoxCollider>();
        rubber = ScriptableObject::CreateInstance<PhysicMaterial>("Rubber");
        collider->SetMaterial(rubber);
        exchangeable = object->AddComponent<ExchangeableObject>();
        exchangeable->body = rigidbody;
        body = object->AddComponent<LockableBody>();
        body->lockedMaterial = ScriptableObject::CreateInstance<PhysicMaterial>("Frictionless");
        body->impactEvent = SoundEvent("Play_Impact");
        body->impactRtpc = SoundRtpc("Impact_Speed");
        body->exchangeable = exchangeable;
        body->layerTarget = object;
        object->SetActive(true);
        first = MakeComponent<Source>("First");
        second = MakeComponent<Source>("Second");
    }

    // Releases the body whenever it asks to leave the hands, as a holder does, and records what it hears.
    void HoldLikeAGrabber() {
        body->OnGrabbed();
        body->Triggered().Add(static_cast<const void*>(this), [this](LockableBody& held) {
            heard.push_back("triggered");
            // The handler takes itself off before releasing, so one grab leads to one release. It
            // does so while the event is being raised, which the event has to allow.
            held.Triggered().Remove(static_cast<const void*>(this));
            held.OnReleased();
        });
        body->Unlocked.Add(static_cast<const void*>(this), [this](LockableBody&) { heard.push_back("unlocked"); });
    }

    Ref<Rigidbody> rigidbody;
    Ref<BoxCollider> collider;
    Ref<PhysicMaterial> rubber;
    Ref<ExchangeableObject> exchangeable;
    Ref<LockableBody> body;
    Ref<Source> first;
    Ref<Source> second;
    std::vector<std::string> heard;
};

TEST_F(LockableBodyTest, AHeldBodyIsVelocityDrivenAndGetsItsOwnSettingsAndSurfaceBackWhenLetGo) {
    // These values differ from what the carry sets, so the checks after the release prove a
    // restore and not a lucky default.
    rigidbody->SetMass(4.0f);
    rigidbody->SetDrag(0.5f);
    rigidbody->SetUseGravity(true);
    int locked = 0;
    body->Locked.Add(static_cast<const void*>(this), [&locked](LockableBody&) { ++locked; });

    body->OnGrabbed();

    EXPECT_EQ(locked, 1);
    EXPECT_TRUE(body->IsLocked());
    EXPECT_FALSE(body->IsHoverable());
    // While held the body has almost no mass, no drag and no limit on its spin, so the velocity
    // set by its holder is what moves it.
    EXPECT_FLOAT_EQ(rigidbody->mass(), 1e-7f);
    EXPECT_EQ(rigidbody->drag(), 0.0f);
    EXPECT_FALSE(rigidbody->useGravity());
    EXPECT_EQ(rigidbody->maxAngularVelocity(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(rigidbody->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(collider->material(), body->lockedMaterial);

    body->OnReleased();

    EXPECT_FALSE(body->IsLocked());
    EXPECT_TRUE(body->IsHoverable());
    EXPECT_EQ(rigidbody->mass(), 4.0f);
    EXPECT_EQ(rigidbody->drag(), 0.5f);
    EXPECT_TRUE(rigidbody->useGravity());
    EXPECT_EQ(rigidbody->collisionDetectionMode(), CollisionDetectionMode::Discrete);
    // The authored surface survives the carry.
    EXPECT_EQ(collider->material(), rubber);
}

TEST_F(LockableBodyTest, ReleasingNeverThrowsTheBody) {
    struct Case {
        Vector3 velocity;
        Vector3 kept;
    };
    // A release drops sideways and upward motion and keeps a fall: (3, 2, 1) becomes zero, and (3,
    // -2, 1) becomes (0, -2, 0). No tick runs in between, so the velocity read is exactly the one
    // the release left.
    for (const Case& c : {Case{Vector3(3, 2, 1), Vector3::zero()}, Case{Vector3(3, -2, 1), Vector3(0, -2, 0)}}) {
        body->OnGrabbed();
        rigidbody->SetVelocity(c.velocity);
        body->OnReleased();
        EXPECT_EQ(rigidbody->velocity(), c.kept);
    }
}

TEST_F(LockableBodyTest, AnyGrabLockKeepsTheBodyFromBeingHoveredUntilEverySourceHasLifted) {
    body->SetLock(first, LockState::Permanent());
    body->SetLock(second, LockState::None());
    // The second source sets a lock twice, yet the count below is 2 and not 3: a new lock replaces
    // the earlier one of the same source.
    body->SetLock(second, LockState::Timed(0.25f));
    EXPECT_EQ(body->LockCount(), 2u);

    // Lifting one source's lock leaves the other in force, so the body stays out of reach.
    body->RemoveLock(second);
    EXPECT_FALSE(body->IsHoverable());
    Tick(100);
    EXPECT_FALSE(body->IsHoverable());  // permanent locks never expire

    body->ClearPermanentLocks();
    EXPECT_TRUE(body->IsHoverable());
    body->RemoveLock(first);  // nothing left to remove: harmless
    EXPECT_THROW(body->SetLock(Ref<Component>(), LockState::None()), ArgumentNullError);
    EXPECT_THROW(body->SetLock(first, nullptr), ArgumentNullError);
}

TEST_F(LockableBodyTest, ATimedLockExpiresOnItsLastFrameOrInsideALongOne) {
    // Sixteen default frames land exactly on 0.25 s, while one frame of 0.3125 s steps over it.
    // Both must end the lock in that frame, neither earlier nor one frame late.
    for (const float frame : {kFrame, 0.3125f}) {
        SCOPED_TRACE(frame);
        body->SetLock(first, LockState::Timed(0.25f));
        // Emptied in each round, so the expiry message found below cannot be left from the round
        // before.
        log().Clear();
        const int frames = frame == kFrame ? 16 : 1;
        // For the long frame this is Tick(0), so the count is checked before any time has passed.
        Tick(frames - 1, frame);
        EXPECT_EQ(body->LockCount(), 1u);
        Tick(1, frame);
        EXPECT_EQ(body->LockCount(), 0u);
        EXPECT_TRUE(log().Contains(LogType::Log, "The timed lock of First has expired."));
    }
}

TEST_F(LockableBodyTest, ATimedLockOfASourceDestroyedMeanwhileStillExpires) {
    body->SetLock(first, LockState::Timed(0.25f));
    // The lock still holds a reference to the source, so the expiry has to cope with a dead one,
    // also when it writes the name into its message.
    Destroy(first);
    Tick(16);

    EXPECT_EQ(body->LockCount(), 0u);
    EXPECT_TRUE(body->IsHoverable());
    EXPECT_TRUE(log().Contains(LogType::Log, "The timed lock of (destroyed) has expired."));
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(LockableBodyTest, AnExpiringLockOfADestroyedSourceTakesOutItsOwnEntryOnly) {
    // Destroyed sources compare equal: the expiry must still end the timed lock, not the permanent one before it.
    body->SetLock(first, LockState::Permanent());
    body->SetLock(second, LockState::Timed(0.25f));
    Destroy(first);
    Destroy(second);
    Tick(20);
    // The entry left over must be the permanent one, which the ClearPermanentLocks call below
    // confirms by emptying the list.
    EXPECT_EQ(body->LockCount(), 1u);
    EXPECT_FALSE(body->IsHoverable());
    body->ClearPermanentLocks();
    EXPECT_EQ(body->LockCount(), 0u);
    EXPECT_TRUE(body->IsHoverable());
}

TEST_F(LockableBodyTest, AChargedHeldBodyLeavesTheHandsAndLocksItselfUntilTheSensorHasLetGoForItsLockTime) {
    std::vector<float> charges;
    body->ChargeChanged.Add(static_cast<const void*>(this), [&charges](float charge) { charges.push_back(charge); });
    HoldLikeAGrabber();

    body->OnTargeted();
    Tick(32);  // 0.5 s: full, but it acts in the next update
    EXPECT_EQ(body->charge(), 1.0f);
    EXPECT_TRUE(heard.empty());
    Tick();
    // The order matters: the request to let go is heard first, and the unlock follows from the
    // release made inside that handler.
    EXPECT_EQ(heard, (std::vector<std::string>{"triggered", "unlocked"}));
    EXPECT_FALSE(body->IsLocked());
    // No longer held, but still not hoverable, because the full charge has put the body's own lock
    // on it.
    EXPECT_FALSE(body->IsHoverable());
    Tick(10);
    EXPECT_EQ(heard.size(), 2u);  // a free body is not triggered again
    // One report per targeted frame, also while the charge stays full: 32 + 1 + 10 = 43.
    EXPECT_EQ(charges.size(), 43u);

    // The own lock renewed in the last targeted frame was counted down in that frame already.
    body->OnUntargeted();
    // The own lock lasts 3 s, or 192 frames. One was used up in the last targeted frame, so 190
    // more leave it in force and the 191st ends it.
    Tick(190);
    EXPECT_FALSE(body->IsHoverable());
    Tick();
    EXPECT_TRUE(body->IsHoverable());
    // The charge does not fall while the own lock holds. It starts down after the expiry and needs
    // the same 32 frames it took to rise.
    EXPECT_EQ(body->charge(), 1.0f);
    Tick(32);
    EXPECT_EQ(body->charge(), 0.0f);
    Tick();
    EXPECT_EQ(charges.back(), 0.0f);
}

TEST_F(LockableBodyTest, TheChargeFallsBackAsFastAsItRoseAndMayPassOneForAFrame) {
    body->OnTargeted();
    Tick(19);
    // Each frame adds 1/32, a value floats hold exactly, so 19 frames can be compared without a
    // tolerance.
    EXPECT_EQ(body->charge(), 19.0f / 32.0f);
    body->OnUntargeted();
    // After 18 frames down 1/32 is left, and the 19th brings the charge to zero.
    Tick(18);
    EXPECT_GT(body->charge(), 0.0f);
    Tick();
    EXPECT_EQ(body->charge(), 0.0f);

    std::vector<float> charges;
    body->ChargeChanged.Add(static_cast<const void*>(this), [&charges](float charge) { charges.push_back(charge); });
    body->OnTargeted();
    Tick(2, 0.3125f);
    // The overshoot is reported as it is: 0.3125 / 0.5 = 0.625 per frame, so the second report is
    // 1.25. The frame after that reports 1.
    EXPECT_EQ(charges, (std::vector<float>{0.625f, 1.25f}));
    Tick(1, 0.3125f);
    EXPECT_EQ(charges.back(), 1.0f);
    // Nobody grabbed the body here, so a full charge locks a free body as well.
    EXPECT_FALSE(body->IsHoverable());
}

TEST_F(LockableBodyTest, HoverSwitchesTheLayerUnlessTheBodyIsBeingExchanged) {
    Tick();  // the body starts and learns its layer
    body->SetHovered(true);
    EXPECT_EQ(body->layerTarget->layer(), kHoverLayer);
    body->SetHovered(false);
    EXPECT_EQ(body->layerTarget->layer(), kPropLayer);  // the layer it started on

    exchangeable->SetIsExchanging(true);
    body->SetHovered(true);
    EXPECT_EQ(body->layerTarget->layer(), kPropLayer);

    exchangeable->SetIsExchanging(false);
    // A name with no layer behind it leaves the object on its present layer and logs an error,
    // where a failed lookup could otherwise end up as a bad layer index.
    body->hoverLayerName = "No Such Layer";
    body->SetHovered(true);
    EXPECT_EQ(body->layerTarget->layer(), kPropLayer);
    EXPECT_TRUE(log().Contains(LogType::Error, "No Such Layer"));
}

TEST_F(LockableBodyTest, ImpactsSoundScaledByTheirSpeed) {
    struct Case {
        float speed;
        float rtpc;
    };
    // The sound parameter follows the speed one to one and stops at 100, so 150 gives 100. The
    // collider is empty on purpose: the speed alone is enough.
    for (const Case& c : {Case{50.0f, 50.0f}, Case{150.0f, 100.0f}}) {
        Collision collision(Ref<Collider>(), Vector3(0, 0, c.speed), {});
        body->OnCollisionEnter(collision);
        EXPECT_FLOAT_EQ(*SoundTestView::Rtpc("Impact_Speed", body->gameObject()), c.rtpc);
    }
    EXPECT_EQ(SoundTestView::PostedOn(body->gameObject()), (std::vector<std::string>{"Play_Impact", "Play_Impact"}));
}

}  // namespace
}  // namespace corvane
