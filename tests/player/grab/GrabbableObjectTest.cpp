/*
 * Checks that exchanging a carried prop makes its holder let go and keeps the prop from being
 * grabbed until the exchange has ended, by finishing or by cancellation. The fixture links a crate
 * and its lockable body in both directions and puts a partner four metres away. The tests then run
 * an ExchangeOperation between the two and read the body's lock and hover state as frames pass. A
 * last test covers two small components that act when they start.
 */
#include "player/grab/GrabbableObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "player/bodies/LockableBody.h"
#include "player/exchange/ExchangeOperation.h"
#include "player/grab/ExchangeFlagIndicator.h"
#include "player/grab/SleepThresholdSetter.h"
#include "tests/player/exchange/PropFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

// Has no behaviour of its own; it gives ExchangeOperation a live component to take as its host.
class Host : public Behaviour {};

class GrabbableObjectTest : public testing::PropFixture {
protected:
    GrabbableObjectTest() {
        crate = MakeProp<GrabbableObject>("Crate", Vector3(0, 0.5f, 0));
        body = crate->gameObject()->AddComponent<LockableBody>();
        // The links run both ways: the body knows which exchangeable it belongs to, and the crate
        // knows which grabbable to release and lock when an exchange starts.
        body->exchangeable = crate;
        body->layerTarget = crate->gameObject();
        crate->grabTarget = Ref<IGrabbable>(body);
        partner = MakeProp("Partner", Vector3(4, 0.5f, 0));
        host = MakeComponent<Host>("Host");
    }

    // Holds the crate as a grabber does: it lets go when the crate asks.
    void Hold() {
        body->OnGrabbed();
        body->Triggered().Add(static_cast<const void*>(this), [this](LockableBody& held) {
            // Unsubscribing first makes this a one-time answer. Removal may destroy the closure,
            // so the line after it uses the parameter and no capture.
            held.Triggered().Remove(static_cast<const void*>(this));
            held.OnReleased();
        });
    }

    Ref<GrabbableObject> crate;
    Ref<LockableBody> body;
    Ref<ExchangeableObject> partner;
    Ref<Host> host;
};

TEST_F(GrabbableObjectTest, AnExchangeDropsTheCarriedPropAndKeepsItUngrabbableUntilItHasFinished) {
    Hold();
    auto operation = std::make_shared<ExchangeOperation>(crate, partner, false, host);

    operation->Start();

    // Start alone, before a frame has passed, must already have made the holder let go and blocked
    // a new grab.
    EXPECT_FALSE(body->IsLocked());
    EXPECT_FALSE(body->IsHoverable());
    bool lockedAfterMove = false;
    while (operation->State() == ExchangeOperationState::Running) {
        Tick();
        // The lock lifts only once the finish phase has run its frame, not before.
        if (crate->IsExchanging() || crate->GetPosition().x < 1.0f) {
            EXPECT_FALSE(body->IsHoverable());
        }
        // Latches once a frame shows the crate already moved (it travels from x = 0 to x = 4) and
        // still not hoverable. Without it, a lock that lifted at the moment of the move would go
        // unnoticed.
        lockedAfterMove = lockedAfterMove || (crate->GetPosition().x > 1.0f && !body->IsHoverable());
    }
    EXPECT_TRUE(lockedAfterMove);
    EXPECT_TRUE(body->IsHoverable());
    EXPECT_NEAR(crate->GetPosition().x, 4.0f, 1e-4f);
}

TEST_F(GrabbableObjectTest, ACancelledExchangeLiftsTheLockAtOnce) {
    auto operation = std::make_shared<ExchangeOperation>(crate, partner, false, host);
    operation->Start();
    // Three frames bring the operation under way, so the cancel hits a running exchange. The
    // checks follow without a tick: the lock must lift inside Cancel.
    Tick(3);

    operation->Cancel();

    EXPECT_TRUE(body->IsHoverable());
    EXPECT_FALSE(crate->IsExchanging());
}

TEST_F(GrabbableObjectTest, TheSmallHelpersActWhenTheyStart) {
    auto object = MakeObject("Helpers");
    // The object stays inactive while its components are added and wired, so that they start with
    // their references already set.
    object->SetActive(false);
    auto rigidbody = object->AddComponent<Rigidbody>();
    auto sleep = object->AddComponent<SleepThresholdSetter>();
    sleep->sleepThreshold = 0.2f;
    auto indicator = object->AddComponent<ExchangeFlagIndicator>();
    indicator->indicatedExchangeable = crate;
    indicator->returnIndicator = MakeObject("Return", object);
    indicator->targetableIndicator = MakeObject("Targetable", object);
    // The two flags get opposite values, so an indicator wired to the wrong flag would fail one of
    // the checks.
    crate->returnsAfterDelay = false;
    crate->canBeTargeted = true;
    object->SetActive(true);

    Tick();

    EXPECT_EQ(sleep->sleepBody, rigidbody);
    // Exact comparison is fine here because the value is copied, not computed.
    EXPECT_EQ(rigidbody->sleepThreshold(), 0.2f);
    EXPECT_FALSE(indicator->returnIndicator->activeSelf());
    EXPECT_TRUE(indicator->targetableIndicator->activeSelf());
}

}  // namespace
}  // namespace corvane
