#include "foundation/core/OwnedTween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Fades its value to 1 over a second; the tween's callbacks reach the component, as real owners' do.
class Fader : public Behaviour {
public:
    OwnedTween<> tween;
    float value = 0.0f;
    int* completions = nullptr;

    void Fade() {
        tween =
            Tweens::To([this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 1.0f).OnComplete([this] {
                ++*completions;
            });
    }
};

class OwnedTweenTest : public EngineFixture {
protected:
    int completions = 0;
    Ref<Fader> MakeFader() {
        const Ref<Fader> fader = MakeComponent<Fader>("fader");
        fader->completions = &completions;
        return fader;
    }
};

TEST_F(OwnedTweenTest, HoldingANewTweenKillsTheOneBeforeAndClearLetsGo) {
    const Ref<Fader> fader = MakeFader();
    fader->Fade();
    const Tween first = fader->tween;
    fader->Fade();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(fader->tween.IsActive());

    const Tween second = fader->tween;
    fader->tween.Clear();
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(fader->tween.IsEmpty());
    fader->tween.Clear();  // nothing held: nothing to kill
    TickSeconds(2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(log().Count(LogType::Warning), 0);
}

// The owner's destroy pass ends the tween, so nothing of it runs into the freed component; a long last frame
// still plays the tween up to that pass, as the engine runs tweens before its deferred destroys.
TEST_F(OwnedTweenTest, TheOwnersEndKillsTheTween) {
    const Ref<Fader> fader = MakeFader();
    fader->Fade();
    const Tween held = fader->tween;
    Tick(2);
    Object::Destroy(fader->gameObject().Get());
    Tick();
    EXPECT_FALSE(held.IsActive());
    TickSeconds(2.0f);
    EXPECT_EQ(completions, 0);

    const Ref<Fader> late = MakeFader();
    late->Fade();
    Tick(63);
    Object::Destroy(late->gameObject().Get());
    Tick(1, 0.25f);
    EXPECT_EQ(completions, 1) << "completed inside the frame that destroys its owner";

    const Ref<Fader> immediate = MakeFader();
    immediate->Fade();
    const Tween gone = immediate->tween;
    Object::DestroyImmediate(immediate->gameObject().Get());
    EXPECT_FALSE(gone.IsActive());
}

TEST_F(OwnedTweenTest, ACopyStartsEmptyAndLeavesTheOriginalsTween) {
    const Ref<Fader> fader = MakeFader();
    fader->Fade();
    const Ref<Fader> copy = Instantiate(fader);
    EXPECT_TRUE(copy->tween.IsEmpty());
    EXPECT_TRUE(fader->tween.IsActive());

    Object::DestroyImmediate(copy->gameObject().Get());
    TickSeconds(1.0f);
    EXPECT_EQ(fader->value, 1.0f);
    EXPECT_EQ(completions, 1);
}

// A list of owned tweens grows by moving them, which must not kill them; its end kills them all.
TEST_F(OwnedTweenTest, MovingKeepsTheTweenAlive) {
    std::vector<Sequence> handles;
    {
        std::vector<OwnedTween<Sequence>> owned;
        for (int i = 0; i < 5; ++i) {
            Sequence sequence = Tweens::NewSequence();
            sequence.AppendInterval(1.0f);
            handles.push_back(sequence);
            owned.emplace_back(sequence);
        }
        for (const Sequence& handle : handles) {
            EXPECT_TRUE(handle.IsActive());
        }
    }
    for (const Sequence& handle : handles) {
        EXPECT_FALSE(handle.IsActive());
    }
}

}  // namespace
}  // namespace corvane::testing
