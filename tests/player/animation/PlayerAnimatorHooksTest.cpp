/*
 * Raises the game events that the animator hooks listen to and checks which animator parameters
 * change as a result. Init subscribes the hooks to the grabber, the manager and the exchanger it
 * is given, and also to events that belong to a class and not to an object, such as any button
 * press. The animator records each parameter change, and the tests read that record in slices to
 * see what a single event caused. Teardown has to undo all of these subscriptions, even when a
 * source is already gone.
 */
#include "player/animation/PlayerAnimatorHooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchanger/Exchanger.h"
#include "player/grab/Grabber.h"
#include "presentation/effects/ActivationSequence.h"
#include "puzzle/signals/PushButton.h"
#include "puzzle/zones/EnterZone.h"
#include "tests/support/EngineFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;
using Type = AnimatorControllerParameterType;

class PlayerAnimatorHooksTest : public testing::EngineFixture {
protected:
    PlayerAnimatorHooksTest() {
        auto player = MakeObject("Player");
        grabber = player->AddComponent<Grabber>();
        exchanger = player->AddComponent<Exchanger>();
        manager = MakeComponent<ExchangeManager>("Exchange System");
        auto rig = MakeObject("Camera Rig");
        animator = rig->AddComponent<Animator>();
        hooks = rig->AddComponent<PlayerAnimatorHooks>();
        hooks->animator = animator;
        button = MakeComponent<PushButton>("Button");
    }

    // The changes since the last call.
    std::vector<Animator::ParameterChange> Changes() {
        // The animator's record only grows, so seen marks where the last slice ended. A call whose
        // result is ignored simply skips everything recorded so far.
        std::vector<Animator::ParameterChange> fresh(animator->changes().begin() + seen, animator->changes().end());
        seen = animator->changes().size();
        return fresh;
    }
    static bool IsTrigger(const Animator::ParameterChange& change, const std::string& name) {
        // The record identifies a parameter by its hash, so the name is hashed for the comparison.
        return change.type == Type::Trigger && change.hash == Animator::StringToHash(name);
    }

    Ref<Grabber> grabber;
    Ref<Exchanger> exchanger;
    Ref<ExchangeManager> manager;
    Ref<Animator> animator;
    Ref<PlayerAnimatorHooks> hooks;
    Ref<PushButton> button;
    std::size_t seen = 0;
};

TEST_F(PlayerAnimatorHooksTest, EachEventDrivesItsParameter) {
    hooks->Init(grabber, manager, exchanger, false);
    EXPECT_EQ(hooks->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));

    grabber->Grabbed.Raise();
    EXPECT_TRUE(animator->GetBool(hooks->holdingParameter));
    grabber->Released.Raise();
    EXPECT_FALSE(animator->GetBool(hooks->holdingParameter));
    // Drops the changes made by grabbing and releasing, so the first case below starts from an
    // empty slice.
    Changes();

    struct Case {
        const char* name;
        std::function<void()> raise;
        std::string trigger;
    };
    // The zone and activation events are raised without any object of their class existing. The
    // button goes through a real press, although the hooks were never given that button.
    const Case cases[] = {
        {"exchanger fired", [&] { exchanger->Fired.Raise(ExchangeFireResult{}); }, hooks->fireParameter},
        {"any push button", [&] { button->Press(); }, hooks->fireParameter},
        {"zone", [] { EnterZone::ZoneTriggered.Raise(); }, hooks->zoneParameter},
        {"activation", [] { ActivationSequence::Activated.Raise(); }, hooks->activationParameter},
        {"extra", [&] { hooks->PlayExtra(); }, hooks->extraParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.raise();
        const auto changes = Changes();
        // Exactly one change rules out a missed event as well as a double subscription. It has to
        // be an assertion, because front() on an empty vector is undefined.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_TRUE(IsTrigger(changes.front(), c.trigger));
    }
}

TEST_F(PlayerAnimatorHooksTest, EveryQueuedRequestDrawsAVariantAndFiresTheRequestTrigger) {
    hooks->Init(grabber, manager, exchanger, true);
    EXPECT_EQ(hooks->transform()->localScale(), Vector3(-1.0f, 1.0f, 1.0f)) << "mirrored";
    manager->RequestQueued.Raise();
    manager->RequestQueued.Raise();
    const auto changes = Changes();
    // Two requests leave four changes in the order float, trigger, float, trigger, so request i
    // owns entries 2i and 2i + 1. The variant comes before its trigger, which means it is already
    // in place when the trigger fires.
    ASSERT_EQ(changes.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(changes[2 * i].type, Type::Float);
        EXPECT_EQ(changes[2 * i].hash, Animator::StringToHash(hooks->variantParameter));
        // The variant is drawn anew for each request, so only its range can be checked.
        EXPECT_GE(changes[2 * i].value, 0.0f);
        EXPECT_LE(changes[2 * i].value, 1.0f);
        EXPECT_TRUE(IsTrigger(changes[2 * i + 1], hooks->requestParameter));
    }
}

TEST_F(PlayerAnimatorHooksTest, TeardownRemovesEverySubscriptionAndToleratesMissingSources) {
    hooks->Init(grabber, manager, exchanger, false);
    // The exchanger goes first, so the hooks have to unsubscribe while one of their sources no
    // longer exists.
    Object::DestroyImmediate(exchanger.Get());
    Object::DestroyImmediate(hooks->gameObject().Get());
    EXPECT_EQ(grabber->Grabbed.Count(), 0u);
    EXPECT_EQ(manager->RequestQueued.Count(), 0u);
    // These events outlive every object in the scene, so a handler left on them would still be
    // called after the hooks are gone. The button press below exercises that case.
    EXPECT_EQ(PushButton::AnyPressed.Count(), 0u);
    EXPECT_EQ(EnterZone::ZoneTriggered.Count(), 0u);
    EXPECT_EQ(ActivationSequence::Activated.Count(), 0u);
    EXPECT_NO_THROW(button->Press());

    auto spare = MakeComponent<PlayerAnimatorHooks>("Spare Rig");
    EXPECT_NO_THROW(Object::DestroyImmediate(spare->gameObject().Get())) << "never initialised";
}

}  // namespace
}  // namespace corvane
