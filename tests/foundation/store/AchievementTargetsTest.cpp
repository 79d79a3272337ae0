/*
 * Three ways of unlocking an achievement are tried: a strategy that examines raycast hits, a plain
 * relay, and an unlocker that a signal condition can hold back. Each test reads the outcome from
 * the store test view, which records every unlock call, including repeats. The strategy takes part
 * in an exchange interface but yields no request, so its work shows only in the store and on the
 * marker's animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/store/Achievement.h"
#include "foundation/store/AchievementExchangeStrategy.h"
#include "foundation/store/AchievementRelay.h"
#include "foundation/store/AchievementUnlocker.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Animator.h"
#include "platform/store/StoreTestView.h"
#include "puzzle/props/PoseMarker.h"
#include "puzzle/signals/SignalSource.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class AchievementTargetsTest : public EngineFixture {
protected:
    // The second name is the one that reaches the store and that the tests look up there.
    Ref<Achievement> achievement = ScriptableObject::CreateInstance<Achievement>("Marked", "ACH_MARKED");

    // Builds a hit by hand, without casting a ray. The object must already have its collider,
    // which is found here through the base type.
    static RaycastHit HitOn(const Ref<GameObject>& object, float distance) {
        RaycastHit hit;
        hit.distance = distance;
        hit.SetCollider(object->GetComponent<Collider>());
        return hit;
    }
};

TEST_F(AchievementTargetsTest, StrategyFiresTheFirstHitsMarkerAndUnlocksButNeverRequests) {
    auto markerObject = MakeObject("Marker");
    markerObject->AddComponent<BoxCollider>();
    auto marker = markerObject->AddComponent<PoseMarker>();
    marker->animator = markerObject->AddComponent<Animator>();
    auto plain = MakeObject("Wall");
    plain->AddComponent<BoxCollider>();
    AchievementExchangeStrategy strategy(achievement);
    std::shared_ptr<ExchangePair> request;

    // A marker behind the first hit, or past the valid count, does not count.
    const std::vector<RaycastHit> wallFirst{HitOn(plain, 1.0f), HitOn(markerObject, 2.0f)};
    // Two hits are valid, but the wall comes first and carries no marker, so the search ends
    // there.
    EXPECT_FALSE(strategy.TryCreate(wallFirst, 2, request));
    const std::vector<RaycastHit> markerFirst{HitOn(markerObject, 1.0f)};
    // The count decides how many entries are valid. At 0 the marker in the vector is ignored.
    EXPECT_FALSE(strategy.TryCreate(markerFirst, 0, request));
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());
    EXPECT_TRUE(marker->animator->changes().empty());

    // The result is false and the request stays null even though the marker was hit; the unlock
    // and the animator trigger are the whole effect.
    EXPECT_FALSE(strategy.TryCreate(markerFirst, 1, request));
    EXPECT_EQ(request, nullptr);
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_MARKED"));
    EXPECT_TRUE(marker->animator->GetBool(PoseMarker::TriggerHash));
}

TEST_F(AchievementTargetsTest, StrategyWithoutAnimatorOrWithAGoneColliderStaysSafe) {
    auto markerObject = MakeObject("Marker");
    markerObject->AddComponent<BoxCollider>();
    // The marker's animator is left unset. The achievement is unlocked all the same.
    markerObject->AddComponent<PoseMarker>();
    AchievementExchangeStrategy strategy(achievement);
    std::shared_ptr<ExchangePair> request;
    const std::vector<RaycastHit> hits{HitOn(markerObject, 1.0f)};

    EXPECT_FALSE(strategy.TryCreate(hits, 1, request));
    EXPECT_EQ(StoreTestView::SetAchievementCalls().size(), 1u);

    // The stored hit outlives its object. The dead collider counts as no marker, so the number of
    // store calls stays at 1.
    DestroyImmediate(markerObject);
    EXPECT_FALSE(strategy.TryCreate(hits, 1, request));
    EXPECT_EQ(StoreTestView::SetAchievementCalls().size(), 1u);
}

TEST_F(AchievementTargetsTest, RelayUnlocks) {
    auto relay = MakeComponent<AchievementRelay>("Relay");
    relay->Achievement = achievement;
    relay->Unlock();
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_MARKED"));
}

TEST_F(AchievementTargetsTest, UnlockerHoldsBackOnlyWhileALiveConditionIsOn) {
    enum class ConditionCase { None, Off, On, Destroyed };
    const struct {
        ConditionCase condition;
        bool unlocks;
    } cases[] = {
        {ConditionCase::None, true},
        {ConditionCase::Off, true},
        {ConditionCase::On, false},
        {ConditionCase::Destroyed, true},
    };
    for (const auto& c : cases) {
        auto unlocker = MakeComponent<AchievementUnlocker>("Unlocker");
        unlocker->Achievement = ScriptableObject::CreateInstance<Achievement>("A", "ACH_CASE");
        if (c.condition != ConditionCase::None) {
            auto condition = MakeComponent<SignalSource>("Condition");
            // The Destroyed case is switched on as well. Its condition would block the unlock if
            // it were alive, so the unlock proves that a destroyed one is treated as absent.
            condition->SetState(c.condition != ConditionCase::Off);
            unlocker->Condition = condition;
            if (c.condition == ConditionCase::Destroyed) {
                DestroyImmediate(condition->gameObject());
            }
        }
        // Calls pile up in the store view over the loop, so each case measures its own increase, 1
        // or 0, and not the total.
        const auto before = StoreTestView::SetAchievementCalls().size();
        unlocker->Unlock();
        EXPECT_EQ(StoreTestView::SetAchievementCalls().size() - before, c.unlocks ? 1u : 0u)
            << "case " << static_cast<int>(c.condition);
    }
}

}  // namespace
}  // namespace corvane::testing
