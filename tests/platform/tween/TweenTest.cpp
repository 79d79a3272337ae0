/*
 * Checks the life of a single tween through its public handle: reading the start value, easing,
 * delay, loops, playback commands, time scales, update passes, killing and waiting. Each test
 * creates tweens over local floats or the fixture's value, steps the engine with Tick (1/64 s a
 * frame unless told otherwise), then compares values and the journal of callbacks, which Take
 * returns and empties. FloatTo gives a linear tween, while Tweens::To uses the current default
 * ease unless one is set. Frame lengths are binary fractions, so elapsed times add up exactly.
 * Commands act between frames, and several take effect before the next Tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class TweenTest : public TweenFixture {};

// The start is 6, not the 2 present at creation: after 0.25 s the value is 6 + 4 * 0.25 = 7.
TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
    value = 2.0f;
    auto tween = FloatTo(10.0f, 1.0f);
    value = 6.0f;  // changed after creation, before the kit's first update
    Tick(16);
    EXPECT_FLOAT_EQ(value, 7.0f);
    Tick(48);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());  // auto-killed
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndConfigurable) {
    float byDefault = 0.0f;
    float afterChange = 0.0f;
    Tweens::To([&] { return byDefault; }, [&](float v) { byDefault = v; }, 1.0f, 1.0f);
    // The default is taken when a tween is created, so the first one keeps OutQuad (1 - 0.5 * 0.5
    // = 0.75 at half time) and only the second gets InQuad (0.5 * 0.5 = 0.25).
    Tweens::SetDefaultEaseType(Ease::InQuad);
    EXPECT_EQ(Tweens::defaultEaseType(), Ease::InQuad);
    Tweens::To([&] { return afterChange; }, [&](float v) { afterChange = v; }, 1.0f, 1.0f);
    Tick(32);
    EXPECT_FLOAT_EQ(byDefault, 0.75f);
    EXPECT_FLOAT_EQ(afterChange, 0.25f);
}

TEST_F(TweenTest, EaseByContentIdAndUnknownIdsKeepTheDefault) {
    float outSine = 0.0f;
    float unknown = 0.0f;
    float curve = 0.0f;
    FloatTo(1.0f, 1.0f, &outSine).SetEase(3);
    // An unknown id replaces FloatTo's linear ease with the default one, which is why 0.75 and not
    // 0.5 is expected at half time.
    FloatTo(1.0f, 1.0f, &unknown).SetEase(99);
    FloatTo(1.0f, 1.0f, &curve).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    EXPECT_TRUE(log().Contains(LogType::Warning, "unknown ease 99"));
    Tick(32);
    EXPECT_NEAR(outSine, 0.7071068f, 1e-6f);
    EXPECT_FLOAT_EQ(unknown, 0.75f);  // OutQuad
    EXPECT_FLOAT_EQ(curve, 1.0f);     // the curve's value at half its span
}

TEST_F(TweenTest, WholeNumbersRoundHalfToEvenAndVectorsInterpolate) {
    int count = 0;
    Vector2 point(0.0f, 0.0f);
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return point; }, [&](const Vector2& v) { point = v; }, Vector2(4.0f, -8.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tick(16);
    // Rounding half away from zero would give 3 here; a tie goes to the even neighbour.
    EXPECT_EQ(count, 2);  // 2.5
    EXPECT_EQ(point, Vector2(1.0f, -2.0f));
    Tick(8);
    EXPECT_EQ(count, 4);  // 3.75
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstUpdate) {
    auto tween = FloatTo(5.0f, 0.0f);
    Journal(tween, "t");
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(journal.empty());
    Tick();
    EXPECT_EQ(value, 5.0f);
    // One update carries the tween through its whole life, so the order of the callbacks within a
    // single frame is fixed here.
    EXPECT_EQ(Take(), (Lines{"t.start", "t.play", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTest, DelayHoldsTheFromValueAndTheStartIsReadAfterIt) {
    value = 1.0f;
    float late = 1.0f;
    float fromLater = 1.0f;
    // Three ways to get a start value: From writes it at once and holds it through the delay, no
    // From reads the value when the delay ends, and From with false keeps its start value back
    // until then.
    FloatTo(10.0f, 1.0f).From(4.0f).SetDelay(0.5f);
    FloatTo(3.0f, 1.0f, &late).SetDelay(0.5f);
    FloatTo(3.0f, 1.0f, &fromLater).From(0.0f, false).SetDelay(0.5f);
    EXPECT_EQ(value, 4.0f);  // set at once
    EXPECT_EQ(fromLater, 1.0f);
    Tick(16);
    late = 2.0f;  // changed during the delay
    // 31 frames are 0.484375 s, one frame short of the delay, so nothing may have moved yet.
    Tick(15);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(fromLater, 1.0f);
    Tick(33);  // 0.5 s past the delay
    EXPECT_FLOAT_EQ(value, 7.0f);
    // The start was read as 2 after the delay, so half way to 3 is 2.5; a start read at creation
    // would give 2.
    EXPECT_FLOAT_EQ(late, 2.5f);
    EXPECT_FLOAT_EQ(fromLater, 1.5f);
}

// Binary-exact frames end the delay exactly on a frame; a long frame must carry its rest into the tween, for a
// root tween and for a sequence alike.
TEST_F(TweenTest, AFrameRunningPastTheDelayMovesTheTweenByTheRest) {
    float inSequence = 0.0f;
    FloatTo(1.0f, 1.0f).SetDelay(0.125f);
    Tweens::NewSequence().Append(FloatTo(1.0f, 1.0f, &inSequence)).SetDelay(0.0625f);
    Tick(1, 0.25f);
    // Of the 0.25 s frame, 0.125 s is left after the delay; the sequence, with half that delay,
    // has 0.1875 s left.
    EXPECT_FLOAT_EQ(value, 0.125f);
    EXPECT_FLOAT_EQ(inSequence, 0.1875f);
    Tick(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.375f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3.0f;
    FloatTo(2.0f, 1.0f).SetRelative();
    Tick(64);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    float restart = 0.0f;
    float yoyo = 0.0f;
    auto restarting = FloatTo(1.0f, 1.0f, &restart).SetLoops(2, LoopType::Restart);
    auto yoyoing = FloatTo(1.0f, 1.0f, &yoyo).SetLoops(2, LoopType::Yoyo);
    Journal(restarting, "r");
    // Duration covers all loops by default and a single loop when given false; ElapsedPercentage
    // takes the same flag.
    EXPECT_FLOAT_EQ(restarting.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(restarting.Duration(false), 1.0f);
    Tick(80);  // 1.25 s
    EXPECT_FLOAT_EQ(restart, 0.25f);
    // A quarter of the way into the second loop the yoyo tween is running back, so it shows 1 -
    // 0.25.
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    EXPECT_FLOAT_EQ(restarting.ElapsedPercentage(), 0.625f);
    EXPECT_FLOAT_EQ(restarting.ElapsedPercentage(false), 0.25f);
    Tick(48);
    EXPECT_FLOAT_EQ(restart, 1.0f);
    // An even number of yoyo loops finishes at the start value.
    EXPECT_FLOAT_EQ(yoyo, 0.0f);
    // The step callback runs at the end of each loop, the last included, and comes before
    // complete.
    EXPECT_EQ(Take(), (Lines{"r.start", "r.play", "r.step", "r.step", "r.complete", "r.kill"}));
}

TEST_F(TweenTest, EndlessLoopsCannotBeCompleted) {
    auto endless = FloatTo(1.0f, 0.25f).SetLoops(-1);
    EXPECT_TRUE(std::isinf(endless.Duration()));
    Tick(40);
    // There is no end to jump to, so Complete leaves the tween playing, and Kill with completion
    // ends it without moving the value.
    endless.Complete();
    EXPECT_TRUE(endless.IsPlaying());
    endless.Kill(true);
    EXPECT_FALSE(endless.IsActive());
    // 40 frames are 0.625 s, which is 2.5 loops of 0.25 s.
    EXPECT_FLOAT_EQ(value, 0.5f);  // killed where it was, half-way through its third loop
}

TEST_F(TweenTest, AutoKillOffReplaysInBothDirections) {
    auto tween = FloatTo(1.0f, 0.5f).SetAutoKill(false);
    Journal(tween, "t");
    Tick(32);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Take(), (Lines{"t.start", "t.play", "t.step", "t.complete"}));

    tween.PlayForward();  // already at the end: nothing moves, nothing is raised
    Tick();
    EXPECT_TRUE(journal.empty());

    tween.PlayBackwards();
    EXPECT_TRUE(journal.empty());  // callbacks run in the kit's update
    Tick(16);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(tween.IsBackwards());
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(tween.IsComplete());
    Tick(16);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    // Arriving at the start while playing backwards raises rewind, with neither step nor complete.
    EXPECT_EQ(Take(), (Lines{"t.play", "t.rewind"}));

    tween.PlayBackwards();  // already at the start
    Tick();
    EXPECT_TRUE(journal.empty());

    tween.PlayForward();
    Tick(32);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // A replay raises play again but not start, which belongs to the first run only.
    EXPECT_EQ(Take(), (Lines{"t.play", "t.step", "t.complete"}));
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, OnPlayRunsForEachStartFromAStoppedState) {
    auto tween = FloatTo(1.0f, 1.0f);
    Journal(tween, "t");
    // Paused before its first update, the tween does not start at all: start and play both wait
    // for the first update after Play.
    tween.Pause();
    Tick(4);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(journal.empty());
    tween.Play();
    Tick();
    EXPECT_EQ(Take(), (Lines{"t.start", "t.play"}));
    tween.Play();  // already playing
    Tick();
    EXPECT_TRUE(journal.empty());
    tween.Pause();
    Tick(2);
    tween.Play();
    Tick();
    EXPECT_EQ(Take(), (Lines{"t.play"}));
}

TEST_F(TweenTest, RewindAndRestart) {
    auto tween = FloatTo(1.0f, 1.0f).SetAutoKill(false);
    Journal(tween, "t");
    Tick(32);
    Take();
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    // Rewind writes the start value and raises its callback at once, without waiting for an
    // update, unlike play.
    EXPECT_EQ(Take(), (Lines{"t.rewind"}));
    Tick(4);
    EXPECT_EQ(value, 0.0f);

    tween.Restart();
    Tick(16);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The tween already stood at its start, so Restart raises no second rewind.
    EXPECT_EQ(Take(), (Lines{"t.play"}));
}

// A tween that never left its start raises no OnRewind: not yet started, waiting in its delay, or started on a
// frame that gave it no time.
TEST_F(TweenTest, RewindingATweenThatNeverMovedRaisesNoOnRewind) {
    auto fresh = FloatTo(1.0f, 1.0f).SetAutoKill(false);
    float delayedValue = 0.0f;
    auto delayed = FloatTo(1.0f, 1.0f, &delayedValue).SetDelay(1.0f);
    float frozenValue = 0.0f;
    auto frozen = FloatTo(1.0f, 1.0f, &frozenValue);
    Journal(fresh, "fresh");
    Journal(delayed, "delayed");
    Journal(frozen, "frozen");
    // Rewind also leaves the tween paused: in the ticks below it raises neither start nor play.
    fresh.Rewind();
    // At scale zero the frames still run, so the undelayed tween starts and raises its callbacks
    // while its clock stays at 0.
    Time::SetTimeScale(0.0f);
    Tick(2);
    EXPECT_EQ(Take(), (Lines{"frozen.start", "frozen.play"}));
    delayed.Rewind();
    frozen.Rewind();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(frozenValue, 0.0f);
    EXPECT_FALSE(frozen.IsPlaying());
}

TEST_F(TweenTest, GotoPausesThereUnlessToldToPlay) {
    auto tween = FloatTo(1.0f, 1.0f);
    // Goto applies the value at once, even on a tween that has not had its first update.
    tween.Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(tween.IsPlaying());
    Tick(8);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Goto(0.25f, true);
    Tick(16);
    // 0.25 s of jump plus 16 frames of 1/64 s.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, OwnTimeScaleAndATweenOfIt) {
    float fast = 0.0f;
    FloatTo(1.0f, 1.0f, &fast).SetTimeScale(2.0f);
    auto slowed = FloatTo(1.0f, 10.0f);
    auto scaler = TweenTimeScale(slowed, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tick(16);
    EXPECT_FLOAT_EQ(fast, 0.5f);
    // The scaler runs from 1 to 0 over 0.5 s, so 16 frames bring it half way.
    EXPECT_FLOAT_EQ(slowed.timeScale(), 0.5f);  // read 1 when it started
    Tick(16);
    EXPECT_EQ(slowed.timeScale(), 0.0f);
    EXPECT_FALSE(scaler.IsActive());
    // A tween with its own scale at zero still counts as playing; only its clock stands still.
    const float frozen = value;
    Tick(16);
    EXPECT_EQ(value, frozen);
    EXPECT_TRUE(slowed.IsPlaying());
}

TEST_F(TweenTest, GameTimeScaleDrivesScaledTweensButNotIndependentOnes) {
    float scaled = 0.0f;
    float independent = 0.0f;
    FloatTo(1.0f, 1.0f, &scaled);
    FloatTo(1.0f, 1.0f, &independent).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Tick(32);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(independent, 0.5f);
    Time::SetTimeScale(0.5f);
    Tick(32);
    // 32 frames at half speed give 0.25 s of game time, while the independent tween gains a full
    // 0.5 s and ends.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(independent, 1.0f);
}

// Reads a value in LateUpdate: what the frame shows after normal tweens, before late ones.
class LateReader : public Behaviour {
public:
    // Has to be set before the first LateUpdate, which reads through it without a null check.
    const float* watched = nullptr;
    // Starts outside the range of the watched tween, so a reader that never ran cannot pass for
    // one that saw 0.
    float seen = -1.0f;
    void LateUpdate() override { seen = *watched; }
};

TEST_F(TweenTest, FixedAndLateTweensRunInTheirPartOfTheFrame) {
    // A step twice as long as a frame lets the test tell frames with a fixed step from frames
    // without one.
    Time::SetFixedDeltaTime(1.0f / 32.0f);
    float fixed = 0.0f;
    float late = 0.0f;
    FloatTo(1.0f, 0.25f, &fixed).SetUpdate(UpdateType::Fixed);
    auto lateTween = FloatTo(1.0f, 1.0f, &late).SetUpdate(UpdateType::Late);
    auto reader = MakeComponent<LateReader>("reader");
    reader->watched = &late;

    Tick();  // half a fixed step: none runs
    EXPECT_EQ(fixed, 0.0f);
    EXPECT_EQ(reader->seen, 0.0f);
    EXPECT_FLOAT_EQ(late, 1.0f / 64.0f);
    Tick();
    // One step of 1/32 s in a 0.25 s tween is an eighth of the way.
    EXPECT_FLOAT_EQ(fixed, 0.125f);
    EXPECT_FLOAT_EQ(reader->seen, 1.0f / 64.0f);  // the late tween moves after LateUpdate
    Tick(6);
    EXPECT_FLOAT_EQ(fixed, 0.5f);

    lateTween.SetUpdate(UpdateType::Normal);  // moves to the normal pass from the kit's next pass on
    Tick(2);
    // Exact equality holds because the tween now moves before LateUpdate, so the reader sees this
    // frame's value, not the previous one.
    EXPECT_EQ(reader->seen, late);
    EXPECT_TRUE(lateTween.IsPlaying());

    // Ten frames made five steps, so the fixed tween stands at 0.625 and still has way to go; a
    // finished one would prove nothing about the stop.
    const float fixedBefore = fixed;
    Time::SetTimeScale(0.0f);  // no fixed steps at all
    Tick(8);
    EXPECT_EQ(fixed, fixedBefore);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    float kept = 0.0f;
    float finished = 0.0f;
    auto keep = FloatTo(1.0f, 1.0f, &kept);
    // With auto-kill off, completion alone would leave the tween alive, so its end below is due to
    // Kill.
    auto finish = FloatTo(1.0f, 1.0f, &finished).SetAutoKill(false);
    Journal(keep, "keep");
    Journal(finish, "finish");
    Tick(16);
    Take();
    keep.Kill();
    finish.Kill(true);
    EXPECT_FLOAT_EQ(kept, 0.25f);
    EXPECT_FLOAT_EQ(finished, 1.0f);
    // Both kills raise their callbacks before returning. Completing through Kill raises complete
    // and then kill, but no step.
    EXPECT_EQ(Take(), (Lines{"keep.kill", "finish.complete", "finish.kill"}));
    EXPECT_FALSE(keep);
    EXPECT_FALSE(finish.IsActive());
    Tick(16);
    EXPECT_FLOAT_EQ(kept, 0.25f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, InvalidHandlesAnswerFalseWithAWarning) {
    Tween none;
    // IsActive and IsEmpty are the questions that may be put to any handle in silence; IsPlaying
    // and Kill log a warning, worded differently for a killed tween and for an empty handle.
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(log().Count(LogType::Warning), 0);

    auto killed = FloatTo(1.0f, 1.0f);
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(killed.IsPlaying());
    EXPECT_TRUE(log().Contains(LogType::Warning, "Tween IsPlaying: the tween is not valid (it was killed)"));
    none.Kill();
    EXPECT_TRUE(log().Contains(LogType::Warning, "Tween Kill: the tween is not valid (there is none)"));
    const int warnings = log().Count(LogType::Warning);
    killed.SetEase(Ease::Linear).SetAutoKill(false).OnComplete([] {});  // settings stay silent
    EXPECT_EQ(log().Count(LogType::Warning), warnings);
}

TEST_F(TweenTest, CallbacksMayControlTheirOwnTween) {
    int completions = 0;
    Tween again = FloatTo(1.0f, 0.25f);
    // The callback runs before auto-kill takes the tween, so a Restart from inside keeps it alive.
    // The third completion does not restart, and the tween is then killed. Three runs of 0.25 s
    // fit in the 64 frames.
    again.OnComplete([&] {
        if (++completions < 3) {
            again.Restart();
        }
    });
    float stopped = 0.0f;
    Tween stopper = FloatTo(1.0f, 1.0f, &stopped);
    // OnUpdate runs after the setter, so the value that triggers the kill, 0.5 in frame 32, is
    // already written and stays.
    stopper.OnUpdate([&] {
        if (stopped >= 0.5f) {
            stopper.Kill();
        }
    });
    Tick(64);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(again.IsActive());
    EXPECT_FLOAT_EQ(stopped, 0.5f);
    EXPECT_FALSE(stopper.IsActive());
}

// A tween that has run a while is stepped on the kit's short path; every change made to it between frames must
// still count from the next frame on.
TEST_F(TweenTest, ChangesToARunningTweenCountFromTheNextFrame) {
    float eased = 0.0f;
    float scaled = 0.0f;
    float independent = 0.0f;
    float looped = 0.0f;
    float paused = 0.0f;
    auto toLinear = FloatTo(1.0f, 1.0f, &eased).SetEase(Ease::OutQuad);
    auto faster = FloatTo(1.0f, 1.0f, &scaled);
    auto unscaled = FloatTo(1.0f, 1.0f, &independent);
    auto yoyo = FloatTo(1.0f, 0.25f, &looped).SetAutoKill(false);
    auto pausing = FloatTo(1.0f, 1.0f, &paused);
    int updates = 0;
    Tick(8);  // 0.125 s: each tween runs on the short path by now
    toLinear.SetEase(Ease::Linear);
    faster.SetTimeScale(2.0f);
    unscaled.SetUpdate(true);
    yoyo.SetLoops(2, LoopType::Yoyo);
    // The callback is added while paused and must not run, since a paused tween gets no updates.
    pausing.Pause().OnUpdate([&] { ++updates; });
    Time::SetTimeScale(0.5f);
    Tick(8);
    // Eight frames at half speed add 0.0625 s. The new ease is applied to the whole elapsed time,
    // so the value is 0.125 + 0.0625 as if the tween had been linear from the start.
    EXPECT_FLOAT_EQ(eased, 0.1875f);
    // The scale counts only from the change: 0.125 + 2 * 0.0625. The next tween reaches the same
    // value by adding 8 unscaled frames, 0.125 s.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(independent, 0.25f);
    EXPECT_FLOAT_EQ(looped, 0.75f);  // 0.1875 s into 0.25 s loops
    EXPECT_FLOAT_EQ(paused, 0.125f);
    EXPECT_EQ(updates, 0);
    Tick(16);
    // 0.3125 s is 0.0625 s into the second loop, a quarter of the way back from 1.
    EXPECT_FLOAT_EQ(looped, 0.75f);  // on the way back
}

// Tweens of one value apply in creation order, the last one's value showing, whatever path each one takes.
TEST_F(TweenTest, TweensOfOneValueApplyInCreationOrder) {
    float shown = 0.0f;
    int updates = 0;
    FloatTo(10.0f, 1.0f, &shown).From(0.0f, false);
    // The callback sets this tween apart from its two neighbours, yet it must keep its place
    // between them.
    FloatTo(20.0f, 1.0f, &shown).From(0.0f, false).OnUpdate([&] { ++updates; });
    FloatTo(30.0f, 1.0f, &shown).From(0.0f, false);
    Tick(4);
    EXPECT_FLOAT_EQ(shown, 30.0f / 16.0f);
    FloatTo(-4.0f, 1.0f, &shown);
    Tick(16);
    // The last tween starts in the fifth frame, after the older ones have written theirs, so it
    // reads 30 * 5/64 as its start and then covers a quarter of the way to -4 in 16 frames.
    const float start = 30.0f * 5.0f / 64.0f;  // what the others showed when the last one started
    EXPECT_FLOAT_EQ(shown, start + (-4.0f - start) / 4.0f);
    EXPECT_EQ(updates, 20);
}

// A setter may fail, or add a callback to its own tween, in any frame, not only in the first.
TEST_F(TweenTest, ASetterFailingOrChangingItsTweenLateIsHandledAsInTheFirstFrame) {
    int calls = 0;
    int kills = 0;
    auto failing = Tweens::To([] { return 0.0f; },
                              [&](float) {
                                  // Throwing on the fifth call puts the failure well past the
                                  // start. The tween is killed and its setter is not called again,
                                  // so calls stays at 5 after eight frames.
                                  if (++calls == 5) {
                                      throw std::runtime_error("setter failed late");
                                  }
                              },
                              1.0f, 1.0f)
                       .OnKill([&] { ++kills; });
    int updates = 0;
    // Declared ahead of its assignment so the setter can capture the handle by reference; the
    // setter first runs in Tick, when the handle is already filled in.
    ValueTween<float> growing;
    growing = Tweens::To([] { return 0.0f; },
                         [&](float v) {
                             // 6/64 is still below 0.1, so the callback is added in the seventh
                             // frame.
                             if (v > 0.1f && updates == 0) {
                                 growing.OnUpdate([&] { ++updates; });
                             }
                         },
                         1.0f, 1.0f)
                  .SetEase(Ease::Linear);
    Tick(8);
    EXPECT_TRUE(log().Contains(LogType::Exception, "setter failed late"));
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(updates, 2);  // raised in the frame that added it (7/64 s), and the next
}

TEST_F(TweenTest, GameExceptionsAreLoggedAndContained) {
    // The two failures end differently: an exception from a callback is logged and the tween goes
    // on, while one from the setter also kills the tween, with OnKill still raised.
    auto throwingCallback = FloatTo(1.0f, 0.25f).OnStart([] { throw std::runtime_error("callback failed"); });
    int kills = 0;
    auto throwingSetter =
        Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 1.0f)
            .OnKill([&] { ++kills; });
    Tick(16);
    EXPECT_TRUE(log().Contains(LogType::Exception, "callback failed"));
    EXPECT_TRUE(log().Contains(LogType::Exception, "setter failed"));
    EXPECT_FLOAT_EQ(value, 1.0f);  // the failing callback did not stop its tween
    EXPECT_FALSE(throwingSetter.IsActive());
    EXPECT_EQ(kills, 1);
}

// Waits on a tween and notes the frame in which the wait ended.
class TweenWaiter : public Behaviour {
public:
    int endedFrame = -1;
    // The handle is taken by value, so the coroutine keeps its own copy while it is suspended.
    Coroutine Wait(Tween tween) {
        co_await tween;
        endedFrame = Time::frameCount();
    }
};

TEST_F(TweenTest, WaitsEndOnCompletionOrKill) {
    auto completing = MakeComponent<TweenWaiter>("completing");
    auto killed = MakeComponent<TweenWaiter>("killed");
    auto kept = MakeComponent<TweenWaiter>("kept");
    auto empty = MakeComponent<TweenWaiter>("empty");
    float other = 0.0f;
    float third = 0.0f;
    auto toComplete = FloatTo(1.0f, 0.25f);
    auto toKill = FloatTo(1.0f, 1.0f, &other);
    // With auto-kill off this tween completes without being killed, which shows that completion
    // alone ends a wait.
    auto toKeep = FloatTo(1.0f, 0.25f, &third).SetAutoKill(false);
    completing->StartCoroutine(completing->Wait(toComplete));
    killed->StartCoroutine(killed->Wait(toKill));
    kept->StartCoroutine(kept->Wait(toKeep));
    empty->StartCoroutine(empty->Wait(Tween()));
    EXPECT_EQ(empty->endedFrame, 0);  // nothing to wait for
    Tick(5);
    // Killed between frames 5 and 6, so the waiting routine resumes in frame 6.
    toKill.Kill();
    Tick();
    EXPECT_EQ(killed->endedFrame, 6);
    Tick(16);  // both finish in frame 16; routines resume in the next frame
    EXPECT_EQ(completing->endedFrame, 17);
    EXPECT_EQ(kept->endedFrame, 17);
    EXPECT_TRUE(toKeep.IsActive());
}

}  // namespace
}  // namespace corvane::testing
