/*
 * Checks how a sequence places tweens, pauses, callbacks and other sequences on one timeline and
 * plays them as a whole. The tests build a sequence, move time on with Tick, 64 of which make a
 * second, and compare the tweened numbers with those the timeline gives for that moment. Callbacks
 * and sequence events add lines to a shared journal, which Take returns and empties, so each
 * comparison covers only what happened since the last one. FloatTo without a pointer tweens the
 * fixture's own value.
 */
#include <gtest/gtest.h>

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class TweenSequenceTest : public TweenFixture {
protected:
    // The text is captured by copy because the callback runs in a later Tick, when the argument is
    // gone.
    TweenCallback Note(const std::string& what) {
        return [this, what] { journal.push_back(what); };
    }
};

TEST_F(TweenSequenceTest, AppendJoinInsertAndIntervalLayOutTheTimeline) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    auto sequence = Tweens::NewSequence()
                        .Append(FloatTo(1.0f, 1.0f, &a))        // 0 to 1
                        .Join(FloatTo(1.0f, 1.0f, &b))          // alongside a
                        .Append(FloatTo(1.0f, 1.0f, &c))        // 1 to 2
                        .Insert(0.5f, FloatTo(1.0f, 1.0f, &d))  // 0.5 to 1.5
                        .AppendInterval(1.0f)
                        .AppendCallback(Note("end"));
    Journal(sequence, "seq");
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f);
    // 0.75 s: d began at 0.5 and is a quarter through, while c has yet to begin.
    Tick(48);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_FLOAT_EQ(d, 0.25f);
    // 1.25 s in all: c is at 0.25, and d at 1.25 - 0.5 = 0.75.
    Tick(32);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_FLOAT_EQ(d, 0.75f);
    // 2.25 s in all, inside the interval: the tweens are done, but the callback at 3 s is still to
    // come.
    Tick(64);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(Take(), (Lines{"seq.start", "seq.play"}));
    Tick(48);
    // A callback at the very end runs before the sequence reports its own step and completion.
    EXPECT_EQ(Take(), (Lines{"end", "seq.step", "seq.complete", "seq.kill"}));
}

TEST_F(TweenSequenceTest, EachTweenReadsItsStartWhenTheSequenceReachesIt) {
    Tweens::NewSequence().Append(FloatTo(10.0f, 1.0f)).Append(FloatTo(20.0f, 1.0f));
    // Changed after the sequence was built but before its first update, and it still counts: the
    // tween goes from 5 to 10 and is at 7.5 half-way.
    value = 5.0f;
    Tick(32);
    EXPECT_FLOAT_EQ(value, 7.5f);
    // 1.25 s in all: the second tween set out from the 10 the first ended on, and a quarter of the
    // way to 20 is 12.5.
    Tick(48);
    EXPECT_FLOAT_EQ(value, 12.5f);

    // Jumping over both in one call still starts the second from where the first ended.
    float jumped = 0.0f;
    auto sequence =
        Tweens::NewSequence().Append(FloatTo(10.0f, 1.0f, &jumped)).Append(FloatTo(5.0f, 1.0f, &jumped).SetRelative());
    // The relative tween adds its 5 to the 10 left by the first. Had it read its start when it was
    // created, the result would be 5.
    sequence.Complete();
    EXPECT_FLOAT_EQ(jumped, 15.0f);
}

TEST_F(TweenSequenceTest, CallbacksAtTimeZeroRunInTheFirstUpdate) {
    auto sequence =
        Tweens::NewSequence().AppendCallback(Note("first")).Append(FloatTo(1.0f, 0.5f)).AppendCallback(Note("last"));
    Journal(sequence, "seq");
    auto onlyCallback = Tweens::NewSequence().AppendCallback(Note("only"));
    // Building a sequence runs none of its callbacks, not even those at time 0.
    EXPECT_TRUE(journal.empty());
    Tick();
    EXPECT_EQ(Take(), (Lines{"seq.start", "seq.play", "first", "only"}));
    // With nothing but a callback the sequence has no length, so it ends in the same update that
    // starts it.
    EXPECT_FALSE(onlyCallback.IsActive());
    // With the first Tick this makes 32, the 0.5 s at which the tween ends.
    Tick(31);
    EXPECT_EQ(Take(), (Lines{"last", "seq.step", "seq.complete", "seq.kill"}));
}

TEST_F(TweenSequenceTest, PrependMovesEverythingLater) {
    float a = 0.0f;
    float b = 0.0f;
    // The half second put in front moves a from 0 to 1 s to 0.5 to 1.5 s.
    auto sequence = Tweens::NewSequence().Append(FloatTo(1.0f, 1.0f, &a)).Prepend(FloatTo(1.0f, 0.5f, &b));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Tick(32);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(a, 0.0f);
    // 1 s in all, which is half a second into a.
    Tick(32);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenSequenceTest, NestedSequencesPlayInsideTheirParent) {
    float a = 0.0f;
    float b = 0.0f;
    auto inner = Tweens::NewSequence().Append(FloatTo(1.0f, 1.0f, &b)).AppendCallback(Note("inner end"));
    auto outer = Tweens::NewSequence().Append(FloatTo(1.0f, 1.0f, &a)).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    // 1.5 s, so the inner sequence is at 0.5 s of its own time.
    Tick(96);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(inner.IsPlaying());
    // The parent drives a nested tween, so the call is refused with a warning and b still reaches
    // its end below.
    inner.Kill();
    EXPECT_TRUE(log().Contains(LogType::Warning, "inside a sequence; control the sequence instead"));
    Tick(32);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(Take(), (Lines{"inner end"}));
    // The inner sequence stayed alive until its parent finished, and ended with it.
    EXPECT_FALSE(inner.IsActive());

    auto child = FloatTo(1.0f, 1.0f);
    auto parent = Tweens::NewSequence().Append(child);
    // Killing the parent takes its children along, even before the first update.
    parent.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequenceTest, SequenceEaseShapesTheWholeTimeline) {
    Tweens::NewSequence().Append(FloatTo(1.0f, 1.0f)).SetEase(Ease::InQuad);
    float byDefault = 0.0f;
    Tweens::NewSequence().Append(FloatTo(1.0f, 1.0f, &byDefault));
    // Half the time under InQuad is 0.5 * 0.5 = 0.25 of the timeline. The ease bends the
    // sequence's time, and the tween inside reads its value at 0.25 s.
    Tick(32);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(byDefault, 0.5f);  // sequences ease linearly by default
}

TEST_F(TweenSequenceTest, PlayingBackwardsRestoresStartValuesAndRaisesOnRewind) {
    float other = 0.0f;
    auto sequence =
        Tweens::NewSequence().Append(FloatTo(10.0f, 1.0f)).Append(FloatTo(4.0f, 1.0f, &other)).SetAutoKill(false);
    Journal(sequence, "seq");
    // The full 2 s. Automatic killing is off, so the finished sequence can still be played
    // backwards.
    Tick(128);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(other, 4.0f);
    Take();
    sequence.PlayBackwards();
    // Back from 2 s to 1.5 s: only the second tween is affected.
    Tick(32);
    EXPECT_FLOAT_EQ(other, 2.0f);
    EXPECT_EQ(value, 10.0f);
    // Back at 0.5 s: the second tween has returned to its start, and the first is half-way.
    Tick(64);
    EXPECT_EQ(other, 0.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Tick(32);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_EQ(Take(), (Lines{"seq.play", "seq.rewind"}));
    sequence.PlayForward();
    // Forward again to 1.5 s, with the same values as on the way back.
    Tick(96);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FLOAT_EQ(other, 2.0f);
}

TEST_F(TweenSequenceTest, LoopsRestartOrMirrorTheTimeline) {
    float mirrored = 0.0f;
    auto restarting =
        Tweens::NewSequence().AppendCallback(Note("loop")).Append(FloatTo(1.0f, 0.25f)).SetLoops(3, LoopType::Restart);
    auto yoyo = Tweens::NewSequence()
                    .AppendCallback(Note("yoyo"))
                    .Append(FloatTo(1.0f, 0.25f, &mirrored))
                    .SetLoops(3, LoopType::Yoyo);
    // A loop lasts 16 ticks, so 4 ticks remain: a quarter of the way for the restarting one, and 1
    // - 0.25 for the mirrored one.
    Tick(20);  // 0.0625 s into the second loop
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(mirrored, 0.75f);
    // 48 ticks are all three loops. The yoyo's third runs forwards again, so it also ends on 1.
    Tick(28);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(mirrored, 1.0f);
    // Each restarted loop sets out from time 0 again; a yoyo passes time 0 once, on its way back.
    EXPECT_EQ(Take(), (Lines{"loop", "yoyo", "loop", "loop", "yoyo"}));
}

TEST_F(TweenSequenceTest, KillCompletingRunsTheRestOfTheTimeline) {
    float a = 0.0f;
    float b = 0.0f;
    auto completed = Tweens::NewSequence()
                         .Append(FloatTo(1.0f, 1.0f, &a))
                         .AppendCallback(Note("middle"))
                         .Append(FloatTo(1.0f, 1.0f, &b))
                         .AppendCallback(Note("end"));
    Journal(completed, "seq");
    float c = 0.0f;
    auto dropped = Tweens::NewSequence().Append(FloatTo(1.0f, 1.0f, &c)).AppendCallback(Note("never"));
    Tick(16);
    Take();
    // Killing with completion jumps to the end, yet the callbacks on the way still run, in
    // timeline order.
    completed.Kill(true);
    // A plain kill leaves c where 0.25 s had brought it and skips the callback.
    dropped.Kill();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    // The jump to the end journals no "seq.step", unlike a sequence that plays to its end.
    EXPECT_EQ(Take(), (Lines{"middle", "end", "seq.complete", "seq.kill"}));
}

TEST_F(TweenSequenceTest, RefusesWhatCannotJoin) {
    auto started = FloatTo(1.0f, 1.0f);
    // One update is enough to start the tween, after which no sequence accepts it.
    Tick();
    auto sequence = Tweens::NewSequence();
    sequence.Append(started);
    EXPECT_TRUE(log().Contains(LogType::Warning, "Sequence Append ignored: the tween has already started"));
    sequence.Append(sequence);
    EXPECT_TRUE(log().Contains(LogType::Warning, "a sequence cannot contain itself"));
    sequence.Append(Tween());
    EXPECT_TRUE(log().Contains(LogType::Warning, "the tween is not valid"));

    auto endless = FloatTo(1.0f, 0.5f).SetLoops(-1);
    // Endless loops would give the timeline no end, so inside a sequence the tween counts as a
    // single pass of 0.5 s.
    sequence.Append(endless);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    auto elsewhere = Tweens::NewSequence();
    // A tween belongs to one sequence at most.
    elsewhere.Append(endless);
    EXPECT_TRUE(log().Contains(LogType::Warning, "already inside a sequence"));
    endless.SetLoops(3);
    EXPECT_TRUE(log().Contains(LogType::Warning, "SetLoops ignored"));

    // From its first update on the layout is fixed: the interval is refused and the duration stays
    // at 0.5 s.
    Tick();
    sequence.AppendInterval(1.0f);
    EXPECT_TRUE(log().Contains(LogType::Warning, "Sequence AppendInterval ignored: the sequence has already started"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
}

// The pattern of a smooth reversal: a sequence slows a tween's own time scale to 0, flips its direction and
// speeds it up again.
TEST_F(TweenSequenceTest, TimeScaleTweensInASequenceReverseAMovingTween) {
    auto moving = FloatTo(1.0f, 2.0f).SetAutoKill(false);
    Journal(moving, "moving");
    // Half of the 2 s, so the tween is moving at full speed when the sequence takes hold of it.
    Tick(64);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Take();
    Tweens::NewSequence()
        .Append(TweenTimeScale(moving, 0.0f, 0.5f))
        .AppendCallback([moving] { moving.PlayBackwards(); })
        .Append(TweenTimeScale(moving, 1.0f, 0.5f));
    // 0.5 s: the time scale has just reached 0 and the callback at that point has run. A tween
    // with a time scale of 0 still counts as playing.
    Tick(32);
    EXPECT_EQ(moving.timeScale(), 0.0f);
    EXPECT_TRUE(moving.IsBackwards());
    EXPECT_TRUE(moving.IsPlaying());
    const float turnedAt = value;
    EXPECT_GT(turnedAt, 0.5f);
    // At full speed the tween would gain 0.25 in this half second; slowing down must keep the gain
    // below half of that.
    EXPECT_LT(turnedAt, 0.5f + 0.25f / 2.0f);
    Tick(32);
    EXPECT_EQ(moving.timeScale(), 1.0f);
    EXPECT_LT(value, turnedAt);
    // The value is below 0.625, and at 0.5 per second the way back takes less than 1.25 s.
    TickSeconds(1.5f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Take(), (Lines{"moving.rewind"}));  // the direction flipped while it played: no new play
}

TEST_F(TweenSequenceTest, ADestroyedTargetIsSkippedAndTheSequenceGoesOn) {
    auto object = MakeObject("Mover");
    float after = 0.0f;
    auto sequence = Tweens::NewSequence()
                        .Append(TweenLocalMove(object->transform(), Vector3(1.0f, 0.0f, 0.0f), 1.0f))
                        .Append(FloatTo(1.0f, 1.0f, &after));
    Tick(16);
    // A quarter through its move, so the sequence loses a target it is already driving.
    Destroy(object);
    TickSeconds(2.0f);
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "Tween target Mover (Transform) is missing or destroyed: the "
                               "sequence goes on without it"));
    // The remaining updates must not repeat the warning.
    EXPECT_EQ(log().Count(LogType::Warning), 1);
    // The lost tween keeps its place on the timeline, and the second one runs to its end.
    EXPECT_EQ(after, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace corvane::testing
