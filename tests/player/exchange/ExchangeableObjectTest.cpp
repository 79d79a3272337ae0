/*
 * Tests ExchangeableObject with two boxes of different size, run through the ExchangeManager,
 * through a bare ExchangeOperation or by calling its phases directly. Most checks concern how
 * visual effects, sounds, the exchanging flag and body motion line up with the prepare, move and
 * finish phases. RunExchange samples the state after each frame into a Trace, so its times are
 * frame times and not exact moments. The remaining tests cover the ground point, the separate
 * flash effect and the selection notifications.
 */
#include "player/exchange/ExchangeableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/sound/SoundTestView.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/ExchangeOperation.h"
#include "player/exchange/ExchangePair.h"
#include "player/exchange/ExchangeableSelectionEvent.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/player/exchange/PropFixture.h"
#include "tests/player/exchange/TestExchangeable.h"

namespace corvane {
namespace {

using namespace corvane::platform;

constexpr float kTolerance = 1e-4f;

class Host : public Behaviour {};

// What one prop went through during an exchange, frame by frame.
struct Trace {
    std::vector<float> flagWrites;  // time of every ExchangingChanged
    // A negative value means not seen yet; RunExchange relies on it to store just the first frame
    // of each moment.
    float prepareSound = -1.0f;     // time of the first frame that shows each moment
    float moved = -1.0f;
    float finishSound = -1.0f;
    float amountAtMove = -1.0f;
};

class ExchangeableObjectTest : public testing::PropFixture {
protected:
    ExchangeableObjectTest() {
        // Both boxes stand on height 0: A's underside is 0.5 below its position and B's is 1
        // below. The difference makes a plain swap of positions give wrong heights.
        a = MakeProp("A", Vector3(0, 0.5f, 0), 1.0f);
        b = MakeProp("B", Vector3(5, 1, 0), 2.0f);
    }

    // Runs one exchange of A and B through the manager with frames of `frame` seconds.
    void RunExchange(float frame, Trace& traceA) {
        auto manager = MakeComponent<ExchangeManager>("Manager");
        a->ExchangingChanged.Add(static_cast<const void*>(&traceA),
                                 [&traceA] { traceA.flagWrites.push_back(Time::time()); });
        const Vector3 start = a->GetPosition();
        manager->Enqueue(std::make_shared<ExchangePair>(a, b));
        // Both lists are checked because a queued pair may still be pending before it runs. The
        // bound of 200 frames ends the loop if the exchange gets stuck.
        for (int i = 0; i < 200 && (!manager->running().empty() || !manager->pending().empty()); ++i) {
            Tick(1, frame);
            const auto posted = SoundTestView::PostedOn(a->gameObject());
            // The first sound posted on A belongs to prepare and the second to finish, so the
            // number of posts tells the phases apart.
            if (traceA.prepareSound < 0 && !posted.empty()) {
                traceA.prepareSound = Time::time();
            }
            if (traceA.moved < 0 && a->GetPosition() != start) {
                traceA.moved = Time::time();
                // Sampled in the frame of the first movement, to show whether the prepare effect
                // had reached full strength by then.
                traceA.amountAtMove = Amount(a);
            }
            if (traceA.finishSound < 0 && posted.size() == 2) {
                traceA.finishSound = Time::time();
            }
        }
        // The listener holds a reference to the caller's trace, which A may outlive, so it is
        // removed before returning.
        a->ExchangingChanged.Remove(static_cast<const void*>(&traceA));
    }

    Ref<ExchangeableObject> a;
    Ref<ExchangeableObject> b;
};

TEST_F(ExchangeableObjectTest, EachUndersideLandsWhereThePartnersWasAfterThePrepareEffectAndTheFinishEffectFollows) {
    auto spark = GameObject::CreatePrefab("Spark");
    settings->preparePrefabs = {spark};
    Trace trace;

    RunExchange(kFrame, trace);

    // A lands at 1 - 1 + 0.5 = 0.5 and B at 0.5 - 0.5 + 1 = 1, which puts both undersides back on
    // height 0.
    ExpectNear(a->GetPosition(), Vector3(5, 0.5f, 0), kTolerance);
    ExpectNear(b->GetPosition(), Vector3(0, 1, 0), kTolerance);
    ExpectNear(a->transform()->position(), Vector3(5, 0.5f, 0), kTolerance);
    // One notification per phase start.
    ASSERT_EQ(trace.flagWrites.size(), 2u);
    EXPECT_FALSE(a->IsExchanging());
    // The prepare effect waits its delay, runs its duration to full strength, and only then does the move come.
    const float begun = trace.flagWrites[0];
    EXPECT_GE(trace.prepareSound - begun, settings->delay);
    // Waits end on frame boundaries and a waiting routine resumes in a later frame, so each upper
    // limit allows three frames beyond the configured time.
    EXPECT_LE(trace.prepareSound - begun, settings->delay + 3 * kFrame);
    EXPECT_GE(trace.moved - trace.prepareSound, settings->duration);
    EXPECT_LE(trace.moved - trace.prepareSound, settings->duration + 3 * kFrame);
    EXPECT_EQ(trace.amountAtMove, 1.0f);
    EXPECT_GE(trace.flagWrites[1], trace.moved);
    EXPECT_GT(trace.finishSound, trace.flagWrites[1]);
    EXPECT_EQ(SoundTestView::PostedOn(a->gameObject()), (std::vector<std::string>{"Play_Prepare", "Play_Finish"}));
    // The prepare prefab sits under the body where the body was when the effect began.
    ASSERT_EQ(a->transform()->childCount(), 1);
    ExpectNear(a->transform()->GetChild(0)->localPosition(), Vector3::zero(), kTolerance);

    // The finish effect carries each object's offset from its partner's and fades out after the exchange.
    const Ref<Material> material = a->GetMaterials().front();
    const Vector4 offset = material->GetVector(ExchangeableObject::OffsetPropertyId());
    // A's ground offset minus B's is -0.5 + 1 = 0.5, and B sees the same difference with its sign
    // reversed.
    EXPECT_NEAR(offset.y, 0.5f, kTolerance);
    EXPECT_NEAR(b->GetMaterials().front()->GetVector(ExchangeableObject::OffsetPropertyId()).y, -0.5f, kTolerance);
    EXPECT_EQ(material->GetColor(ExchangeableObject::ColorPropertyId()), settings->color);
    // The exchange is complete while the finish effect is still fading; the manager does not wait
    // for it.
    EXPECT_GT(Amount(a), 0.0f);
    TickSeconds(settings->duration);
    EXPECT_EQ(Amount(a), 0.0f);
}

TEST_F(ExchangeableObjectTest, LongFramesKeepThePhaseOrderAndTheArrivalPoints) {
    Trace trace;

    // With frames of 0.3125 s an effect can run past its end within one frame, and the phases must
    // still follow one another in order.
    RunExchange(0.3125f, trace);

    ExpectNear(a->GetPosition(), Vector3(5, 0.5f, 0), kTolerance);
    ExpectNear(b->GetPosition(), Vector3(0, 1, 0), kTolerance);
    EXPECT_EQ(trace.flagWrites.size(), 2u);
    EXPECT_EQ(trace.amountAtMove, 1.0f);
    Tick(1, 0.3125f);
    EXPECT_EQ(Amount(a), 0.0f);
}

// Calls Prepare and Finish directly to look at the body between them: its own motion is saved and
// the exchange motion applied, then Finish either restores it or, with keepExchangeMotion, leaves
// it as it is.
TEST_F(ExchangeableObjectTest, TheBodyIsFrozenWhileExchangedAndGetsItsMotionBack) {
    struct Case {
        const char* name;
        bool kinematic;
        bool keepExchangeMotion;
        std::optional<Vector3> velocityAfter;  // a kinematic body's velocity is the physics' own
        float dragAfter;
    };
    const RigidbodySnapshot moving{Vector3(1, 0, 0), Vector3(0, 2, 0), 0.5f, 0.25f};
    for (const Case& c : {Case{"restored", false, false, Vector3(1, 0, 0), 0.5f},
                          Case{"kept exchange motion", false, true, Vector3::zero(), 3.0f},
                          Case{"kinematic", true, false, std::nullopt, 0.5f}}) {
        SCOPED_TRACE(c.name);
        auto prop = MakeProp("Prop", Vector3(0, 10, 0));
        // Without effect settings there is no delay or effect to wait for, so each phase is over
        // after one tick.
        prop->effectSettings = Ref<ExchangeEffectSettings>();
        prop->keepExchangeMotion = c.keepExchangeMotion;
        // Differs from the body's own drag of 0.5, so the drag tells which of the two motions is
        // in force.
        prop->exchangeMotion.drag = 3.0f;
        moving.Restore(*prop->body);
        prop->body->SetIsKinematic(c.kinematic);
        auto host = MakeComponent<Host>("Host");
        const CoroutineHandle prepare = host->StartCoroutine(prop->Prepare());
        Tick();
        ASSERT_FALSE(prepare.IsRunning());

        EXPECT_EQ(prop->savedMotion().drag, 0.5f);
        EXPECT_EQ(prop->body->drag(), 3.0f);
        EXPECT_EQ(prop->body->velocity(), Vector3::zero());

        const CoroutineHandle finish = host->StartCoroutine(prop->Finish(Vector3::zero()));
        Tick();
        ASSERT_FALSE(finish.IsRunning());
        // The kinematic case has no expected velocity and is judged by its drag alone.
        if (c.velocityAfter) {
            ExpectNear(prop->body->velocity(), *c.velocityAfter, kTolerance);
        }
        EXPECT_EQ(prop->body->drag(), c.dragAfter);
        // Objects are destroyed at the end of the frame, so the tick below clears this case away
        // before the next prop appears at the same place.
        Destroy(prop->gameObject());
        Destroy(host->gameObject());
        Tick();
    }
}

TEST_F(ExchangeableObjectTest, CancellingInAnyPhaseClearsTheFlagOnceAndFadesTheEffectOutLinearly) {
    struct Case {
        const char* phase;
        bool moved;
    };
    for (const Case& c : {Case{"prepare", false}, Case{"move", true}, Case{"finish", true}}) {
        SCOPED_TRACE(c.phase);
        // A and B are reused for each phase, so they return to their places; the new velocity
        // makes the later check for zero meaningful.
        a->SetPosition(Vector3(0, 0.5f, 0));
        b->SetPosition(Vector3(5, 1, 0));
        a->body->SetVelocity(Vector3(1, 0, 0));
        auto host = MakeComponent<Host>("Host");
        auto operation = std::make_shared<ExchangeOperation>(a, b, false, host);
        int writes = 0;
        a->ExchangingChanged.Add(static_cast<const void*>(this), [&writes] { ++writes; });
        operation->Start();
        const std::string phase = c.phase;
        for (int i = 0; i < 100; ++i) {
            Tick();
            // Each phase is recognised from outside: a visible prepare effect, A having left x = 0
            // on its way to 5, or the flag down while the operation still runs, which marks
            // finish.
            const bool reached = phase == "prepare" ? Amount(a) > 0.2f
                                 : phase == "move"  ? a->GetPosition().x > 1.0f
                                                    : !a->IsExchanging();
            if (reached) {
                break;
            }
        }
        ASSERT_EQ(operation->State(), ExchangeOperationState::Running);
        const int writesBefore = writes;
        const float amount = Amount(a);

        operation->Cancel();

        EXPECT_FALSE(a->IsExchanging());
        // In the finish case the flag was already down, yet Cancel still sends one notification,
        // the same number as in the other phases.
        EXPECT_EQ(writes, writesBefore + 1);
        Tick(2);  // two frames of a 0.05 s linear fade
        // Two frames of 1/64 s are 0.03125 s, or 0.625 of the fade, which leaves 0.375 of the
        // amount. Four frames make 0.0625 s and pass the end of it.
        EXPECT_NEAR(Amount(a), amount * (1.0f - 2 * kFrame / settings->fadeOutDuration), 1e-3f);
        Tick(2);
        EXPECT_EQ(Amount(a), 0.0f);
        // Cancel does not send A back: it stays where the move had brought it, or at the start if
        // none had begun.
        EXPECT_EQ(a->GetPosition().x > 1.0f, c.moved);
        // The body keeps the exchange motion until a later exchange gives its motion back.
        EXPECT_EQ(a->body->velocity(), Vector3::zero());
        EXPECT_EQ(writes, writesBefore + 1);
        // The listener refers to this pass's local counter and must go before that counter does.
        a->ExchangingChanged.Remove(static_cast<const void*>(this));
        Destroy(host->gameObject());
        Tick();
    }
}

TEST_F(ExchangeableObjectTest, APropDestroyedMidExchangeCancelsItAndThePartnerRecovers) {
    auto manager = MakeComponent<ExchangeManager>("Manager");
    manager->logEnabled = false;
    manager->Enqueue(std::make_shared<ExchangePair>(a, b));
    // Three frames bring the pair into its prepare phase, before any movement, which is why A is
    // expected at its starting point in the end.
    Tick(3);
    ASSERT_EQ(manager->running().size(), 1u);
    ASSERT_TRUE(a->IsExchanging());
    EXPECT_TRUE(a->IsAlive());

    Destroy(b->gameObject());
    // The manager cannot notice the loss in this frame, as the object still counts as alive.
    EXPECT_TRUE(b->IsAlive()) << "alive until the end of the frame";
    Tick(2);  // destroyed at the end of the frame, cancelled in the next one
    EXPECT_TRUE(manager->running().empty());
    EXPECT_FALSE(a->IsExchanging());
    EXPECT_TRUE(a->IsAlive());
    TickSeconds(settings->fadeOutDuration + kFrame);
    EXPECT_EQ(Amount(a), 0.0f);
    ExpectNear(a->GetPosition(), Vector3(0, 0.5f, 0), kTolerance);
}

TEST_F(ExchangeableObjectTest, WithoutEffectsEachPhaseTakesOneFrameLikeTheBase) {
    a->effectSettings = Ref<ExchangeEffectSettings>();
    b->effectSettings = Ref<ExchangeEffectSettings>();
    auto host = MakeComponent<Host>("Host");
    // Plain TestExchangeable objects supply the frame count to compare with, so the test holds no
    // fixed number that depends on how the operation schedules its waits.
    auto reference = MakeComponent<testing::TestExchangeable>("Reference");
    auto partner = MakeComponent<testing::TestExchangeable>("Partner");
    const auto framesToComplete = [this](const std::shared_ptr<ExchangeOperation>& operation) {
        operation->Start();
        int frames = 0;
        while (operation->State() == ExchangeOperationState::Running && frames < 100) {
            Tick();
            ++frames;
        }
        return frames;
    };

    const int plain = framesToComplete(std::make_shared<ExchangeOperation>(a, b, false, host));
    const int base = framesToComplete(std::make_shared<ExchangeOperation>(reference, partner, false, host));

    EXPECT_EQ(plain, base);
    ExpectNear(a->GetPosition(), Vector3(5, 0.5f, 0), kTolerance);
    EXPECT_TRUE(SoundTestView::Posts().empty());
}

TEST_F(ExchangeableObjectTest, AnEffectWithoutAnyTweenableMaterialStillLetsThePrepareEnd) {
    const auto plainShader = Shader::Create("Plain");
    for (const auto& prop : {a, b}) {
        // This shader offers nothing for the effect to animate, so the effect has no tween whose
        // end could release the waiting prepare routine.
        prop->renderers.front()->SetSharedMaterial(Material::Create(plainShader));
    }
    Trace trace;

    RunExchange(kFrame, trace);

    ExpectNear(a->GetPosition(), Vector3(5, 0.5f, 0), kTolerance);
    // The empty effect, started in a frame's routine step, ends in the kit's update of the next frame (as a
    // zero wait would) and the routine waiting on it resumes in the frame after: the move follows at once.
    ASSERT_GT(trace.prepareSound, 0.0f);
    // Far less than the configured duration: with nothing to animate, the prepare does not wait
    // that time out.
    EXPECT_LE(trace.moved - trace.prepareSound, 3 * kFrame);
    // The colour and offset are still written.
    EXPECT_EQ(a->GetMaterials().front()->GetColor(ExchangeableObject::ColorPropertyId()), settings->color);
}

TEST_F(ExchangeableObjectTest, TheGroundOffsetReachesTheUndersideBelowThePosition) {
    // The point is relative to the object: B stands at (5, 1, 0), and the result is just the
    // distance down to its underside.
    ExpectNear(b->GetGroundPoint(), Vector3(0, -1, 0), kTolerance);
    // A measure of the shape: an exchange reads it while the collider is off.
    b->bodyCollider->SetEnabled(false);
    ExpectNear(b->GetGroundPoint(), Vector3(0, -1, 0), kTolerance);
    b->bodyCollider->SetEnabled(true);

    auto high = b->bodyCollider.Get();
    // The box now spans heights 2 to 4 above the position. There is no underside below it, so the
    // result is zero and not a positive offset.
    dynamic_cast<BoxCollider*>(high)->SetCenter(Vector3(0, 3, 0));
    EXPECT_EQ(b->GetGroundPoint(), Vector3::zero());  // the collider lies wholly above the position

    // Without a collider there is no shape to measure, and the zero result means that the position
    // itself is used as the ground point.
    b->bodyCollider = Ref<Collider>();
    EXPECT_EQ(b->GetGroundPoint(), Vector3::zero());
}

TEST_F(ExchangeableObjectTest, AFlashStartsAtFullStrengthEachTimeAndIsSilent) {
    auto flash = ScriptableObject::CreateInstance<ExchangeEffectSettings>("Flash");
    flash->duration = 0.25f;
    flash->color = Color(1, 0, 0, 1);
    flash->finishEase = AnimationCurve::Linear(0, 0, 1, 1);
    a->Flash();
    EXPECT_FALSE(a->effectSequence().IsActive());  // no flash settings: nothing happens

    a->flashSettings = flash;
    // A flash must also bring the scale back to one, so it starts here from a half-sized object.
    a->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    a->Flash();
    EXPECT_EQ(Amount(a), 1.0f);
    EXPECT_EQ(a->GetMaterials().front()->GetColor(ExchangeableObject::ColorPropertyId()), flash->color);
    // Eight frames of 1/64 s are 0.125 s, half of the flash's duration.
    Tick(8);
    EXPECT_LT(Amount(a), 1.0f);

    // Flashing again midway starts over at full strength, so the fade needs another full 16
    // frames, or 0.25 s, to reach zero.
    a->Flash();
    EXPECT_EQ(Amount(a), 1.0f);
    Tick(16);
    EXPECT_EQ(Amount(a), 0.0f);
    EXPECT_EQ(a->transform()->localScale(), Vector3::one());
    EXPECT_TRUE(SoundTestView::Posts().empty());
}

// Records the notifications it hears into a shared list.
class SelectionListener : public Behaviour,
                          public IExchangeableSelectedListener,
                          public IExchangeableDeselectedListener {
public:
    // The hook and the listeners write to the same list, so the order between them can be checked
    // as well.
    std::shared_ptr<std::vector<std::string>> heard;
    void OnExchangeableSelected(const ExchangeableSelectionEvent& event) override { Record("selected", event); }
    // Losing the selection and having it cleared arrive through this one callback; the event's
    // Cleared flag tells them apart.
    void OnExchangeableDeselected(const ExchangeableSelectionEvent& event) override {
        Record(event.Cleared ? "cleared" : "deselected", event);
    }

private:
    void Record(const std::string& what, const ExchangeableSelectionEvent& event) {
        // Builds entries such as "Crate selected hit from Crate": listener, event, whether a hit
        // came with it, and the sender. The last two parts are left out when the event lacks them.
        heard->push_back(name() + " " + what + (event.Hit ? " hit" : "") +
                         (event.Sender != nullptr ? " from " + event.Sender->Name() : ""));
    }
};

// Overrides the protected hooks to show that a derived prop hears of a selection before the
// listeners do.
class HookedProp : public ExchangeableObject {
public:
    std::shared_ptr<std::vector<std::string>> heard;

protected:
    void OnSelectedCore(const RaycastHit&) override { heard->push_back("hook selected"); }
    void OnDeselectedCore(const RaycastHit&) override { heard->push_back("hook deselected"); }
    void OnSelectionClearedCore() override { heard->push_back("hook cleared"); }
};

TEST_F(ExchangeableObjectTest, SelectionNotificationsReachTheHookThenEveryListenerUnderTheObject) {
    auto heard = std::make_shared<std::vector<std::string>>();
    auto prop = MakeProp<HookedProp>("Crate", Vector3::zero());
    prop->heard = heard;
    auto own = prop->gameObject()->AddComponent<SelectionListener>();
    auto hidden = MakeObject("Hidden", prop->gameObject());
    // The second listener sits below an inactive object, so the test fails if the search for
    // listeners skips inactive children.
    hidden->SetActive(false);
    auto child = MakeObject("Child", hidden)->AddComponent<SelectionListener>();
    for (const auto& listener : {own, child}) {
        listener->heard = heard;
    }

    // Even a default RaycastHit counts as a hit, because the event marks that one was supplied;
    // clearing takes none, so its entries lack the word "hit".
    prop->OnSelected(RaycastHit{});
    prop->OnDeselected(RaycastHit{});
    prop->OnSelectionCleared();

    EXPECT_EQ(*heard, (std::vector<std::string>{
                          "hook selected", "Crate selected hit from Crate", "Child selected hit from Crate",
                          "hook deselected", "Crate deselected hit from Crate", "Child deselected hit from Crate",
                          "hook cleared", "Crate cleared from Crate", "Child cleared from Crate"}));
}

}  // namespace
}  // namespace corvane
