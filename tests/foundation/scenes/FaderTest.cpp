/*
 * Plays the two faders frame by frame and checks the cover's alpha and colour along the way.
 * PlayOut covers the screen and PlayIn uncovers it, but ScreenFader spends its duration on the
 * colour during PlayOut, while CanvasFader spends it on the alpha during PlayIn. Both return a
 * routine that a scene loader can wait on, so the tests also check when it ends, including after a
 * reset or a restart.
 */
#include <gtest/gtest.h>

#include "foundation/scenes/CanvasFader.h"
#include "foundation/scenes/ScreenFader.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Adds nothing to Behaviour. It exists to have a live component that coroutines can run on.
class Runner : public Behaviour {};

class FaderTest : public EngineFixture {
protected:
    // Puts the fader, its group and its image on one object and connects them. Colours are left to
    // the test, which must set them before playing.
    template <class Fader>
    Ref<Fader> MakeFader(float duration) {
        auto cover = MakeObject("Cover");
        auto fader = cover->AddComponent<Fader>();
        fader->coverGroup = cover->AddComponent<CanvasGroup>();
        fader->coverGraphic = cover->AddComponent<Image>();
        fader->duration = duration;
        return fader;
    }

    // Runs the routine to its end on a runner; the flag tells when it ended.
    std::shared_ptr<bool> Run(Coroutine routine) {
        // The flag is shared because both the running coroutine and the test hold it, and either
        // may let go first.
        auto ended = std::make_shared<bool>(false);
        // The routine and the flag are passed as parameters, which are kept in the coroutine's
        // frame. Captures would live in the temporary lambda and be gone by the time the coroutine
        // resumes.
        runner->StartCoroutine([](Coroutine inner, std::shared_ptr<bool> done) -> Coroutine {
            co_await std::move(inner);
            *done = true;
        }(std::move(routine), ended));
        return ended;
    }

    Ref<Runner> runner = MakeComponent<Runner>("Runner");
};

const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kClear(0.0f, 0.0f, 0.0f, 0.0f);

TEST_F(FaderTest, ScreenFaderCoversAndTweensTheColourThenUncoversAtOnce) {
    auto fader = MakeFader<ScreenFader>(0.5f);
    fader->coverGroup->SetAlpha(0.0f);
    fader->startColour = kClear;
    fader->endColour = kBlack;

    auto out = Run(fader->PlayOut());
    // No Tick has passed yet: the cover and the start colour are in place as soon as the routine
    // starts.
    EXPECT_EQ(fader->coverGroup->alpha(), 1.0f);
    EXPECT_EQ(fader->coverGraphic->color(), kClear);
    TickSeconds(0.25f);
    EXPECT_FALSE(*out);
    EXPECT_GT(fader->coverGraphic->color().a, 0.0f);
    TickSeconds(0.25f);
    // One more frame lets the waiting routine notice that the tween has ended.
    Tick();
    EXPECT_TRUE(*out);
    EXPECT_EQ(fader->coverGraphic->color(), kBlack);

    auto in = Run(fader->PlayIn());
    // Uncovering takes no time, yet the routine still needs a frame to end.
    EXPECT_EQ(fader->coverGroup->alpha(), 0.0f);
    EXPECT_FALSE(*in);
    Tick();
    EXPECT_TRUE(*in);
}

TEST_F(FaderTest, ScreenFaderWithoutDurationShowsTheEndColourWithinAFrame) {
    auto fader = MakeFader<ScreenFader>(0.0f);
    fader->endColour = kBlack;
    auto out = Run(fader->PlayOut());
    Tick();
    EXPECT_EQ(fader->coverGraphic->color(), kBlack);
    Tick();
    EXPECT_TRUE(*out);
}

TEST_F(FaderTest, ResetStopsTheTweenWhereItIs) {
    auto fader = MakeFader<ScreenFader>(1.0f);
    fader->startColour = kClear;
    fader->endColour = kBlack;
    auto out = Run(fader->PlayOut());
    TickSeconds(0.5f);
    const Color midway = fader->coverGraphic->color();
    // Reset drops the tween without completing it, so the colour stays between start and end. Two
    // more frames show that nothing moves it.
    fader->Reset();
    Tick(2);
    EXPECT_EQ(fader->coverGraphic->color(), midway);
    EXPECT_LT(midway.a, 1.0f);
    // A killed tween ends the wait too, so the loader is never stuck on it.
    EXPECT_TRUE(*out);
}

TEST_F(FaderTest, CanvasFaderShowsTheCoverAtOnceAndFadesItOutLinearly) {
    auto fader = MakeFader<CanvasFader>(1.0f);
    fader->coverGroup->SetAlpha(0.0f);
    fader->colour = kBlack;

    auto out = Run(fader->PlayOut());
    EXPECT_EQ(fader->coverGroup->alpha(), 1.0f);
    EXPECT_EQ(fader->coverGraphic->color(), kBlack);
    Tick();
    EXPECT_TRUE(*out);

    auto in = Run(fader->PlayIn());
    TickSeconds(0.5f);
    // Half of a one-second fade from 1 to 0 leaves 0.5. The tolerance absorbs the size of a frame
    // step.
    EXPECT_NEAR(fader->coverGroup->alpha(), 0.5f, 0.05f);
    TickSeconds(0.5f);
    Tick();
    EXPECT_TRUE(*in);
    EXPECT_EQ(fader->coverGroup->alpha(), 0.0f);
}

TEST_F(FaderTest, CanvasFaderCompletesARunningFadeBeforeStartingAgainFromOne) {
    auto fader = MakeFader<CanvasFader>(1.0f);
    auto first = Run(fader->PlayIn());
    TickSeconds(0.5f);
    // The first fade must still be running, or the second would have nothing to interrupt.
    ASSERT_GT(fader->coverGroup->alpha(), 0.0f);

    auto second = Run(fader->PlayIn());
    // Completing the old fade takes the alpha to 0, so that has to happen before the new fade sets
    // it to 1.
    EXPECT_EQ(fader->coverGroup->alpha(), 1.0f);
    Tick();
    EXPECT_TRUE(*first);
    EXPECT_FALSE(*second);
    TickSeconds(1.0f);
    Tick();
    EXPECT_TRUE(*second);
}

TEST_F(FaderTest, MissingCoverIsANullReference) {
    auto screen = MakeFader<ScreenFader>(0.0f);
    screen->coverGroup = nullptr;
    // The error comes from the call itself, without a runner, so the caller learns of it before
    // waiting on anything.
    EXPECT_THROW(screen->PlayOut(), NullReferenceError);
    auto canvas = MakeFader<CanvasFader>(0.0f);
    canvas->coverGraphic = nullptr;
    EXPECT_THROW(canvas->PlayOut(), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
