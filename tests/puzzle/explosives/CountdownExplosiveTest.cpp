/*
 * Runs the exchange phases of a countdown explosive frame by frame and checks what they do to its
 * count, its events and its display. The first fixture starts the explosive's Prepare and Finish
 * coroutines on a separate host, so a test must tick frames after an exchange before the count
 * changes. Recorders on CountChanged and Detonating show when the explosive acts, while the
 * animator record, text, sparks and sounds show how the display answered. The second fixture needs
 * no display: it attaches the countdown queries to a tracked set and checks which objects the set
 * then accepts.
 */
#include "puzzle/explosives/CountdownExplosive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sound/SoundTestView.h"
#include "platform/ui/TMP_Text.h"
#include "player/exchange/TrackedObjectSet.h"
#include "puzzle/explosives/CountdownExplosiveQueries.h"
#include "puzzle/explosives/ExplosiveCounterDisplay.h"
#include "tests/puzzle/explosives/ExplosiveFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using platform::Animator;
using platform::Ref;
using platform::Time;
using platform::Vector3;

// An empty behaviour whose one task is to run the explosive's coroutines, so the phases do not
// depend on the explosive running them itself.
class Host : public platform::Behaviour {};

// Counts entries in the animator's change record, not current state, so a trigger set three times
// gives 3. The type check keeps out a bool or other parameter change with the same hash.
int Triggers(const Ref<Animator>& animator, int id) {
    const auto& changes = animator->changes();
    return static_cast<int>(std::count_if(changes.begin(), changes.end(), [id](const Animator::ParameterChange& c) {
        return c.hash == id && c.type == platform::AnimatorControllerParameterType::Trigger;
    }));
}

class CountdownExplosiveTest : public ExplosiveFixture {
protected:
    static constexpr const char* kCount = "Play_Count";

    CountdownExplosiveTest() {
        platform::SoundBank::RegisterEvent(kCount, 100);
        host = MakeComponent<Host>("Host");
        explosive = MakeExplosive<CountdownExplosive>("Countdown", Vector3(0, 0, 0));
        // Kinematic, so physics cannot shift the explosive while a test ticks frames.
        explosive->body->SetIsKinematic(true);
        explosive->StartCount = 3;
        display = MakeDisplay(explosive);
        explosive->Display = display;
        // Awake ran with the default count; a configured explosive wakes with its start count.
        explosive->Awake();
    }

    // The object stays inactive while its components are added and its fields set, so the display
    // is first enabled with its explosive, animator and text in place. Enabling is when it
    // subscribes to the explosive, so activating it earlier would leave it with no target to
    // listen to.
    Ref<ExplosiveCounterDisplay> MakeDisplay(const Ref<ExplosiveObject>& target, bool intro = false) {
        auto object = MakeObject("Display");
        object->SetActive(false);
        auto counter = object->AddComponent<ExplosiveCounterDisplay>();
        counter->Explosive = target;
        counter->Animator = object->AddComponent<Animator>();
        counter->CountText = object->AddComponent<platform::TMP_Text>();
        counter->Sparks = object->AddComponent<platform::ParticleSystem>();
        counter->CountSound = platform::SoundEvent(kCount);
        counter->PlayIntro = intro;
        object->SetActive(true);
        return counter;
    }

    // One completed exchange of the explosive's phases; returns the frames the finish phase took.
    void Exchange() {
        host->StartCoroutine(explosive->Prepare());
        Tick(3);
        // Finish runs only to its first wait here. The countdown comes later, and the caller has
        // to tick until it does.
        host->StartCoroutine(explosive->Finish(Vector3::zero()));
    }

    Ref<Host> host;
    Ref<CountdownExplosive> explosive;
    Ref<ExplosiveCounterDisplay> display;
};

TEST_F(CountdownExplosiveTest, EachCompletedExchangeCountsDownAfterTheEffectAndTheThirdExplodes) {
    EventRecorder<int> counts(explosive->CountChanged);
    EventRecorder<> detonating(explosive->Detonating);
    Tick();
    EXPECT_EQ(display->CountText->text(), "3");
    // A baseline, so sparks played before the exchanges do not enter the comparison at the end.
    const int playsBefore = display->Sparks->playCount();

    for (int exchange = 0; exchange < 3; ++exchange) {
        Exchange();
        // No frame has passed since Finish started, so the flag is cleared in its first step;
        // Prepare alone leaves it set.
        EXPECT_TRUE(display->Animator->GetBool(ExplosiveCounterDisplay::ExchangingBool()) == false);
        const float start = Time::time();
        // Exchange 0 waits while no count is recorded, exchange 1 while there is one, and so on.
        // The one-second limit ends the loop if the event never comes.
        while (counts.Count() == static_cast<std::size_t>(exchange) && Time::time() - start < 1.0f) {
            Tick();
        }
        // One frame of the base finish, then the effect's duration.
        EXPECT_GE(Time::time() - start, kFrame + settings->duration);
        // The upper bound allows one frame of rounding: the count must change in the first frame
        // that reaches the end of the effect.
        EXPECT_LT(Time::time() - start, 2 * kFrame + settings->duration);
    }

    // Stops the test here if a count is missing, since the next lines index three recorded calls.
    ASSERT_EQ(counts.Count(), 3u);
    EXPECT_EQ(std::get<0>(counts.Calls()[0]), 2);
    EXPECT_EQ(std::get<0>(counts.Calls()[1]), 1);
    EXPECT_EQ(std::get<0>(counts.Calls()[2]), 0);
    EXPECT_EQ(detonating.Count(), 1u);
    // The count-changed handler does not refresh the text.
    EXPECT_EQ(display->CountText->text(), "3");
    // From a start count of 3 the events carry 2, 1 and 0, and the display answers each with one
    // trigger, one burst of sparks and one sound. Detonation adds its own trigger once, at 0.
    EXPECT_EQ(Triggers(display->Animator, ExplosiveCounterDisplay::CountChangedTrigger()), 3);
    EXPECT_EQ(display->Sparks->playCount() - playsBefore, 3);
    EXPECT_EQ(platform::SoundTestView::PostedOn(display->gameObject()).size(), 3u);
    EXPECT_EQ(Triggers(display->Animator, ExplosiveCounterDisplay::DetonatingTrigger()), 1);
    EXPECT_TRUE(display->Animator->GetBool(ExplosiveCounterDisplay::DetonatingBool()));
}

TEST_F(CountdownExplosiveTest, PrepareShowsTheExchangeOnTheDisplayAndACancelLeavesItShown) {
    host->StartCoroutine(explosive->Prepare());
    EXPECT_TRUE(display->Animator->GetBool(ExplosiveCounterDisplay::ExchangingBool()));
    Tick(3);
    // Cancelling neither clears the display's flag nor touches the count; only a finish counts
    // down.
    explosive->CancelExchange();
    Tick(3);
    EXPECT_TRUE(display->Animator->GetBool(ExplosiveCounterDisplay::ExchangingBool()));
    EXPECT_EQ(explosive->Count(), 3);
}

TEST_F(CountdownExplosiveTest, WithoutEffectSettingsTheFinishStillCountsDown) {
    explosive->effectSettings = nullptr;
    EventRecorder<int> counts(explosive->CountChanged);
    Exchange();
    // With no effect duration to wait for, three frames are enough for the count to go from 3 to
    // 2.
    Tick(3);
    ASSERT_EQ(counts.Count(), 1u);
    EXPECT_EQ(explosive->Count(), 2);
}

TEST_F(CountdownExplosiveTest, ALongFrameCountsDownInTheFirstFramePastTheEffect) {
    EventRecorder<int> counts(explosive->CountChanged);
    Exchange();
    Tick(1, 0.1f);  // the base finish's frame
    EXPECT_EQ(counts.Count(), 0u);
    // This single frame carries the effect past its end, so the count changes within it and not
    // one frame later.
    Tick(1, 0.25f);
    EXPECT_EQ(counts.Count(), 1u);
}

TEST_F(CountdownExplosiveTest, AStartCountOfZeroExplodesOnTheFirstExchange) {
    explosive->SetCount(0);
    EventRecorder<> detonating(explosive->Detonating);
    Exchange();
    TickSeconds(0.3f);
    // The count drops from 0 to -1 and the explosive still detonates, so detonation does not
    // depend on landing exactly on zero.
    EXPECT_EQ(explosive->Count(), -1);
    EXPECT_EQ(detonating.Count(), 1u);
}

TEST_F(CountdownExplosiveTest, WithoutADisplayThePhasesFail) {
    explosive->Display = nullptr;
    // The failure shows up as a logged exception; it does not escape from StartCoroutine into the
    // test.
    host->StartCoroutine(explosive->Prepare());
    EXPECT_TRUE(log().Contains(platform::LogType::Exception, "counter display"));
}

TEST_F(CountdownExplosiveTest, TheIntroEndsAfterItsDurationEvenInLongFrames) {
    auto intro = MakeDisplay(explosive, true);
    EXPECT_TRUE(intro->Animator->GetBool(ExplosiveCounterDisplay::IntroBool()));
    // Eleven frames make 2.75 s, before the intro's end; the twelfth makes 3.0 s and sets the
    // trigger once.
    Tick(11, 0.25f);
    EXPECT_EQ(Triggers(intro->Animator, ExplosiveCounterDisplay::IntroEndTrigger()), 0);
    Tick(1, 0.25f);
    EXPECT_EQ(Triggers(intro->Animator, ExplosiveCounterDisplay::IntroEndTrigger()), 1);
}

TEST_F(CountdownExplosiveTest, TheDisplayListensOnlyWhileEnabledAndNothingIsLeftWhenEitherSideGoes) {
    EXPECT_EQ(explosive->Detonating.Count(), 1u);
    EXPECT_EQ(explosive->CountChanged.Count(), 1u);
    display->SetEnabled(false);
    EXPECT_EQ(explosive->Detonating.Count(), 0u);
    EXPECT_EQ(explosive->CountChanged.Count(), 0u);
    display->SetEnabled(true);
    platform::Object::Destroy(display->gameObject());
    // Destroy takes effect at the end of the frame, so the subscriptions can be checked only after
    // a tick.
    Tick();
    EXPECT_EQ(explosive->Detonating.Count(), 0u);

    auto second = MakeDisplay(explosive);
    platform::Object::Destroy(explosive->gameObject());
    Tick();
    // Here the explosive goes first, so the display has to unsubscribe from an object that no
    // longer exists.
    second->SetEnabled(false);
    EXPECT_FALSE(log().Contains(platform::LogType::Exception, ""));
}

class CountdownQueriesTest : public ExplosiveFixture {
protected:
    CountdownQueriesTest() {
        set = MakeComponent<TrackedObjectSet>("Player");
        set->gameObject()->AddComponent<CountdownExplosiveQueries>();
        // The rules are collected after the queries component is added, so that the set can find
        // it on its own object.
        set->CollectRules();
        countdown = MakeExplosive<CountdownExplosive>("Countdown", Vector3(0, 0, 0));
        countdown->body->SetIsKinematic(true);
        plain = MakeProp("Plain", Vector3(5, 0, 0));
        returning = MakeProp("Returning", Vector3(10, 0, 0));
        returning->returnsAfterDelay = true;
    }

    // Passes an empty raycast hit, as these tests are about which object is marked and not where.
    // The result tells whether the set accepted it.
    bool Mark(const Ref<ExchangeableObject>& object) { return set->TryAdd(object, platform::RaycastHit()); }

    Ref<TrackedObjectSet> set;
    Ref<CountdownExplosive> countdown;
    Ref<ExchangeableObject> plain;
    Ref<ExchangeableObject> returning;
};

TEST_F(CountdownQueriesTest, ASpentCountdownExplosiveCannotBeMarked) {
    countdown->SetCount(0);
    EXPECT_FALSE(Mark(countdown));
}

// With one count left, a returning partner is refused and a plain one accepted; with two left, the
// returning partner is accepted too.
TEST_F(CountdownQueriesTest, APairThatReturnsIsRefusedWhileACountdownExplosiveInItIsAtItsLastCount) {
    struct Case {
        int count;
        bool withReturning;
        bool allowed;
    };
    for (const Case c : {Case{1, true, false}, Case{1, false, true}, Case{2, true, true}}) {
        set->Clear();
        countdown->SetCount(c.count);
        // The countdown explosive has to be in the set first, or the answer for the second object
        // would say nothing about the pair.
        ASSERT_TRUE(Mark(countdown));
        EXPECT_EQ(Mark(c.withReturning ? returning : plain), c.allowed) << c.count << " " << c.withReturning;
    }
}

// Calls the query directly with an empty selection, without a set. An object that is not a
// countdown explosive gives false and not an error.
TEST_F(CountdownQueriesTest, IsSpentAnswersOnlyForACountdownExplosiveAtZero) {
    const std::vector<ExchangeableRef> none;
    countdown->SetCount(0);
    EXPECT_TRUE(CountdownExplosiveQueries::IsSpent({countdown, TrackedSelection(none, countdown), {}}));
    countdown->SetCount(1);
    EXPECT_FALSE(CountdownExplosiveQueries::IsSpent({countdown, TrackedSelection(none, countdown), {}}));
    EXPECT_FALSE(CountdownExplosiveQueries::IsSpent({plain, TrackedSelection(none, plain), {}}));
}

}  // namespace
}  // namespace corvane::testing
