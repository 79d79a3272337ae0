/*
 * Follows copies of a prop that a Respawner makes from a template, from being carried in at level
 * start to being replaced and destroyed. OnLevelStarted creates the current copy, and
 * Receive(true) replaces it, sending the old one through its despawn. The tests hold a Ref to the
 * old copy, which turns false once the object is destroyed, and use IsBusy to tell when it is
 * occupied.
 */
#include <gtest/gtest.h>

#include "foundation/levels/LevelStarted.h"
#include "platform/physics/Collider.h"
#include "player/carry/CarryTween.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/spawning/Respawner.h"
#include "tests/player/exchange/PropFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

// A respawner whose template is a prop with a carry tween.
class ExchangeableObjectRespawnTest : public testing::PropFixture {
protected:
    ExchangeableObjectRespawnTest() {
        templateProp = MakeProp("Crate", Vector3::zero());
        templateProp->renderers.front()->SetLocalBounds(Bounds(Vector3::zero(), Vector3::one()));
        templateProp->gameObject()->AddComponent<CarryTween>();
        respawner = MakeComponent<Respawner>("Respawner");
        respawner->template_ = Ref<IRespawnable>(templateProp);
        message.Selection = MakeComponent<TrackedObjectSet>("Selection");
    }

    // Gives null when there is no current copy or it is not an ExchangeableObject, so callers
    // check the result.
    ExchangeableObject* Current() const { return dynamic_cast<ExchangeableObject*>(respawner->current.Get()); }

    Ref<ExchangeableObject> templateProp;
    Ref<Respawner> respawner;
    LevelStarted message;
};

TEST_F(ExchangeableObjectRespawnTest, ACopyIsBusyWhileCarriedInAndHasMaterialsOfItsOwn) {
    respawner->OnLevelStarted(message);
    Ref<ExchangeableObject> copy(Current());
    ASSERT_TRUE(copy);

    EXPECT_TRUE(copy->IsBusy());
    Tick();
    EXPECT_TRUE(copy->gameObject()->GetComponent<CarryTween>()->IsCarrying());
    TickSeconds(1.5f);
    EXPECT_FALSE(copy->IsBusy());

    const Ref<Material> own = copy->GetMaterials().front();
    // Shared materials would make an effect on the copy show on the template as well.
    EXPECT_NE(own, templateProp->GetMaterials().front());
    // The copy's renderer reference must lead to its own object and not back to the template.
    EXPECT_EQ(copy->renderers.front()->gameObject(), copy->gameObject());
}

TEST_F(ExchangeableObjectRespawnTest, AReplacedCopyShrinksThenLeavesPlayAndIsDestroyedASecondLater) {
    respawner->OnLevelStarted(message);
    Ref<ExchangeableObject> first(Current());
    TickSeconds(1.5f);

    respawner->Receive(true);

    EXPECT_TRUE(first->IsBusy());
    EXPECT_FALSE(first->bodyCollider->enabled());
    // The times add up from the replacement: inactive by 0.25 s, still existing at 1.15 s, gone at
    // 1.35 s.
    TickSeconds(0.25f);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    TickSeconds(0.9f);
    EXPECT_TRUE(first);
    TickSeconds(0.2f);
    EXPECT_FALSE(first);
}

TEST_F(ExchangeableObjectRespawnTest, ACopyReplacedWhileStillCarriedStaysBusy) {
    respawner->OnLevelStarted(message);
    Ref<ExchangeableObject> first(Current());
    // Half a second is still within the carry, so the despawn starts while the copy is already
    // busy, and must not clear that state.
    TickSeconds(0.5f);

    respawner->Receive(true);
    Tick();

    EXPECT_TRUE(first->IsBusy());
}

TEST_F(ExchangeableObjectRespawnTest, WithoutACarryTweenADissolveLeavesPlayAtOnce) {
    auto prop = MakeProp("Plain", Vector3::zero());

    prop->Despawn();

    EXPECT_TRUE(prop->IsBusy());
    // With no tween there is no shrinking to wait for, so the object is inactive when Despawn
    // returns; the second until destruction counts from there.
    EXPECT_FALSE(prop->gameObject()->activeSelf());
    TickSeconds(0.9f);
    EXPECT_TRUE(prop);
    TickSeconds(0.2f);
    EXPECT_FALSE(prop);
}

}  // namespace
}  // namespace corvane
