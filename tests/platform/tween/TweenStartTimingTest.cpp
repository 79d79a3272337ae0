#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Where in (or outside) a frame a tween sets out.
enum class Place { Outside, Update, LateUpdate, FixedUpdate, CoroutineStep, TweenCallback, FixedTweenCallback };

const char* Name(Place place) {
    switch (place) {
        case Place::Outside:
            return "outside any frame";
        case Place::Update:
            return "Update";
        case Place::LateUpdate:
            return "LateUpdate";
        case Place::FixedUpdate:
            return "FixedUpdate";
        case Place::CoroutineStep:
            return "a coroutine step";
        case Place::TweenCallback:
            return "a tween callback";
        case Place::FixedTweenCallback:
            return "a fixed tween callback";
    }
    return "?";
}

// Runs an action once, at the place of the next frame it was armed for, and times waits.
class Launcher : public Behaviour {
public:
    int waitEnded = -1;

    void Arm(Place at, std::function<void()> what) {
        place_ = at;
        action_ = std::move(what);
        switch (at) {
            case Place::Outside:
                Fire();
                break;
            case Place::CoroutineStep:
                StartCoroutine(AfterAFrame());
                break;
            case Place::TweenCallback:
            case Place::FixedTweenCallback:
                Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f)
                    .SetUpdate(at == Place::TweenCallback ? UpdateType::Normal : UpdateType::Fixed)
                    .OnComplete([this] { Fire(); });
                break;
            default:
                break;
        }
    }
    void FixedUpdate() override { FireAt(Place::FixedUpdate); }
    void Update() override { FireAt(Place::Update); }
    void LateUpdate() override { FireAt(Place::LateUpdate); }

    Coroutine Wait(float seconds) {
        co_await WaitForSeconds(seconds);
        waitEnded = Time::frameCount();
    }

private:
    Coroutine AfterAFrame() {
        co_await NextFrame{};
        Fire();
    }
    void FireAt(Place at) {
        if (place_ == at) {
            Fire();
        }
    }
    void Fire() {
        if (action_) {
            std::exchange(action_, nullptr)();
        }
    }

    Place place_ = Place::Outside;
    std::function<void()> action_;
};

struct Kind {
    const char* name;
    UpdateType type;
    bool independent;
};

struct Frames {
    const char* name;
    float frame;
    float duration;  // of the tween and of the timed wait beside it
};

class TweenStartTimingTest : public TweenFixture {};

// A tween counts from the game time at which it set out, as a timed wait does: whatever the update kind and
// wherever it starts, after each frame it shows the game time since its start (the fixed steps' time for fixed
// tweens), and it completes in the frame a timed wait of its length started beside it ends. Long frames run
// several fixed steps each and overshoot the end.
TEST_F(TweenStartTimingTest, ATweenCountsFromTheGameTimeItSetOutAtLikeATimedWait) {
    const Kind kinds[] = {{"normal", UpdateType::Normal, false},
                          {"late", UpdateType::Late, false},
                          {"fixed", UpdateType::Fixed, false},
                          {"time-independent", UpdateType::Normal, true}};
    const Place places[] = {Place::Outside,       Place::Update,        Place::LateUpdate,        Place::FixedUpdate,
                            Place::CoroutineStep, Place::TweenCallback, Place::FixedTweenCallback};
    const Frames frameRows[] = {{"frames of one fixed step", kFrame, 0.25f}, {"long frames", 0.125f, 0.3f}};
    Time::SetFixedDeltaTime(kFrame);  // binary-exact steps: each frame's steps end on its game time
    for (const Frames& frames : frameRows) {
        for (const Kind& kind : kinds) {
            for (const Place place : places) {
                const std::string row =
                    std::string(kind.name) + " tween started in " + Name(place) + ", " + frames.name;
                auto launcher = MakeComponent<Launcher>("launcher");
                float shown = 0.0f;
                double startClock = -1.0;
                int completed = -1;
                const bool fixed = kind.type == UpdateType::Fixed;
                launcher->Arm(place, [&, kind, frames, fixed] {
                    const TimeState& time = engine().Time();
                    startClock = fixed ? time.fixedTime : Time::timeAsDouble();
                    FloatTo(1.0f, frames.duration, &shown).SetUpdate(kind.type, kind.independent).OnComplete([&] {
                        completed = Time::frameCount();
                    });
                    launcher->StartCoroutine(launcher->Wait(frames.duration));
                });
                for (int i = 0; i < 40 && (completed < 0 || launcher->waitEnded < 0); ++i) {
                    Tick(1, frames.frame);
                    ASSERT_GE(startClock, 0.0) << row;
                    const TimeState& time = engine().Time();
                    const double clock = fixed ? time.fixedTime : time.time;
                    const double expected = std::min(1.0, (clock - startClock) / frames.duration);
                    ASSERT_NEAR(shown, expected, 1e-6) << row << ", frame " << Time::frameCount();
                }
                EXPECT_GT(completed, 0) << row;
                EXPECT_EQ(completed, launcher->waitEnded) << row;
            }
        }
    }
}

// Setting a tween playing inside an update counts from then too: a play from a pause, a restart of a running
// tween and a jump that plays on.
TEST_F(TweenStartTimingTest, PlayRestartAndGotoInsideAnUpdateCountFromThen) {
    float played = 0.0f;
    float restarted = 0.0f;
    float jumped = 0.0f;
    auto paused = FloatTo(1.0f, 1.0f, &played).Pause();
    auto running = FloatTo(1.0f, 1.0f, &restarted);
    auto jumping = FloatTo(1.0f, 1.0f, &jumped);
    Tick(8);
    auto launcher = MakeComponent<Launcher>("launcher");
    launcher->Arm(Place::Update, [&] {
        paused.Play();
        running.Restart();
        jumping.Goto(0.5f, true);
    });
    Tick();
    EXPECT_EQ(played, 0.0f);
    EXPECT_EQ(restarted, 0.0f);
    EXPECT_EQ(jumped, 0.5f);
    Tick();
    EXPECT_EQ(played, kFrame);
    EXPECT_EQ(restarted, kFrame);
    EXPECT_EQ(jumped, 0.5f + kFrame);
}

}  // namespace
}  // namespace corvane::testing
