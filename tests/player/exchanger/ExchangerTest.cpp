/*
 * Drives an Exchanger through simulated trigger presses and frame ticks and checks which exchanges
 * it queues, which shots it reports and what it logs. The tests place objects along the ray
 * source's line, press a trigger, then read the lists that the shared fixture fills: queued
 * descriptions, fired shots and the selection size seen at each shot. One trigger asks for a
 * direct exchange between the player and the object hit; the other marks objects in a selection,
 * and the second mark turns the two into a pair. Tests that look at state from before or during
 * Initialize use the second fixture class, because the first one calls it in its constructor.
 */
#include "player/exchanger/Exchanger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Instantiate.h"
#include "platform/input/InputDriver.h"
#include "tests/player/exchanger/ExchangerFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ExchangerTest : public ExchangerFixture {
protected:
    ExchangerTest() { Initialize(); }

    // Lines of the exchange mechanic (the device tracker logs too).
    std::vector<std::string> ExchangeLines() {
        // Finds the lines by prefix: rfind with position 0 can match nowhere but at the start of
        // the line. "[Exchange" also covers lines that begin with "[Exchanger]".
        std::vector<std::string> lines;
        for (const std::string& line : log().Messages(LogType::Log)) {
            if (line.rfind("[Exchange", 0) == 0 || line.rfind("[Selection", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    bool Logged(const std::string& text) { return log().Contains(LogType::Log, text); }
};

TEST_F(ExchangerTest, DirectHitQueuesThePlayerWithTheNearestTargetableObject) {
    auto crate = Prop("Crate", 5);
    Prop("Behind", 8);
    PressExchange();
    EXPECT_EQ(queued, (std::vector<std::string>{"'Player' and 'Crate'"}));
    EXPECT_TRUE(fired.empty()) << "only the pair strategy reports shots";

    // The request carries the hit that made it.
    auto second = Prop("Second", 3);
    InputDriver::Press(Pad("rightTrigger"));
    Tick();
    // The newest request is at the back of the pending list. The cast yields null if the entry is
    // of another type, and the ASSERT then ends the test before the pointer is used.
    const auto* request = dynamic_cast<const ExchangeRequest*>(manager->pending().back().get());
    ASSERT_NE(request, nullptr);
    EXPECT_FLOAT_EQ(request->Hit.distance, 2.5f);
    EXPECT_TRUE(request->A == ExchangeableRef(own));
    EXPECT_TRUE(request->B == ExchangeableRef(second));
}

TEST_F(ExchangerTest, DirectHitChoosesTheNearerOfTwoHitsWhicheverTheQueryReturnsFirst) {
    for (const bool fartherFirst : {true, false}) {
        SCOPED_TRACE(fartherFirst);
        queued.clear();
        // The two depths add up to 13, so the second prop gets 13 - 8 = 5 or 13 - 5 = 8. The pass
        // thus swaps the order of creation while "Near" stays at 5 and "Far" at 8.
        const float first = fartherFirst ? 8.0f : 5.0f;
        const auto a = Prop(fartherFirst ? "Far" : "Near", first);
        const auto b = Prop(fartherFirst ? "Near" : "Far", 13.0f - first);
        PressExchange();
        EXPECT_EQ(queued, (std::vector<std::string>{"'Player' and 'Near'"}));
        // Both props must be gone before the next pass, or its ray would meet four of them and the
        // order of creation would no longer be what is tested.
        Object::DestroyImmediate(a->gameObject().Get());
        Object::DestroyImmediate(b->gameObject().Get());
        Tick();
    }
}

TEST_F(ExchangerTest, ALostRaySourceStopsTheAimWithOneWarningUntilANewOneIsBound) {
    Prop("Crate", 5);
    Object::Destroy(eye->gameObject());
    Tick();
    // Five presses without a ray source must still leave a single warning, so the tool has to
    // remember that it has already warned.
    for (int i = 0; i < 5; ++i) {
        PressExchange();
    }
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(log().Count(LogType::Warning), 1);
    EXPECT_TRUE(log().Contains(LogType::Warning, Exchanger::kNoRaySourceWarning));
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);

    eye = MakeComponent<ForwardRaySource>("New Eye");
    // A second Initialize on the same tool binds the new eye and also re-arms the warning, as the
    // last check shows.
    Initialize();
    PressExchange();
    EXPECT_EQ(queued, (std::vector<std::string>{"'Player' and 'Crate'"}));
    // Lost again: warned again.
    Object::Destroy(eye->gameObject());
    // No trigger is pressed here: the warning comes from the frame update itself, and three frames
    // still add just one.
    Tick(3);
    EXPECT_EQ(log().Count(LogType::Warning), 2);
}

TEST_F(ExchangerTest, DirectHitWithoutATargetMakesNoRequestAndLogsOnlyARuleRefusal) {
    // The refusalLine column separates two kinds of failure: finding no valid target stays silent,
    // while a target turned down by a rule is logged by name.
    enum class Aim { Wall, Untargetable, Exchanging, Sky };
    const struct {
        Aim aim;
        bool refusalLine;
    } cases[] = {{Aim::Wall, false}, {Aim::Untargetable, false}, {Aim::Sky, false}, {Aim::Exchanging, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.aim));
        std::vector<Ref<GameObject>> made;
        switch (c.aim) {
            case Aim::Wall:
                // The wall's near face is at 1.5 and the crate's at 4.5. The nearest hit decides,
                // so the tool must not look through the wall for the crate behind it.
                made.push_back(Wall("Wall", 2)->gameObject());
                made.push_back(Prop("Crate", 5)->gameObject());
                break;
            case Aim::Untargetable: {
                auto crate = Prop("Crate", 5);
                crate->targetable = false;
                made.push_back(crate->gameObject());
                break;
            }
            case Aim::Exchanging: {
                // The crate trades places with another object right now.
                auto crate = Prop("Crate", 5);
                auto other = MakeObject("Other")->AddComponent<TestExchangeable>();
                // A long preparation keeps this exchange running through the press and the checks
                // below; if it finished earlier, the crate would be a valid target again.
                crate->prepareFrames = 100;
                manager->Enqueue(std::make_shared<ExchangePair>(ExchangeableRef(other), ExchangeableRef(crate)));
                // The queued pair starts during a tick, so without this one the crate would not
                // yet count as exchanging.
                Tick();
                ASSERT_TRUE(manager->IsExchanging(crate));
                made.push_back(crate->gameObject());
                made.push_back(other->gameObject());
                break;
            }
            case Aim::Sky:
                break;
        }
        // The Exchanging case queues and logs while it is being set up. Clearing after the setup
        // and before the press leaves just the effects of the press to be checked.
        queued.clear();
        log().Clear();
        PressExchange();
        EXPECT_TRUE(queued.empty());
        EXPECT_EQ(Logged("[Exchanger] Exchanging with 'Crate' was refused"), c.refusalLine);
        EXPECT_EQ(ExchangeLines().size(), c.refusalLine ? 1u : 0u);
        // Objects left standing would block the ray of the next case, and the Sky case needs an
        // empty line of sight.
        for (const auto& object : made) {
            DestroyImmediate(object);
        }
    }
}

TEST_F(ExchangerTest, DirectHitOnThePlayersOwnBodyIsMadeAndThenRefusedByTheQueue) {
    // With a collider on its own object, moved one unit along the ray, the player becomes the
    // nearest hit. The tool does not filter this out: it asks to exchange the player with itself,
    // and the manager's refusal text shows that the request got as far as the queue.
    own->gameObject()->AddComponent<BoxCollider>();
    own->transform()->SetPosition({0, 0, 1});
    PressExchange();
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(Logged(ExchangeManager::kRefusedText));
}

TEST_F(ExchangerTest, MarkShotsToggleTheSelectionAndReportEachShot) {
    auto crate = Prop("Crate", 5);
    // The same object is hit twice, so the first press selects it and the second takes it out
    // again. The set never reaches two members, hence no pair is queued.
    PressMark();
    PressMark();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].Kind, ExchangeFireKind::Selected);
    EXPECT_EQ(firedCountSeen[0], 1) << "reported after the set changed";
    EXPECT_EQ(fired[1].Kind, ExchangeFireKind::Deselected);
    ASSERT_TRUE(fired[1].Hit.has_value());
    // The crate's centre is at 5 and its near face at 4.5. A deselecting shot carries its hit just
    // as a selecting one does.
    EXPECT_FLOAT_EQ(fired[1].Hit->distance, 4.5f);
    EXPECT_EQ(selection->Count(), 0);
    EXPECT_TRUE(queued.empty());

    // A wall reports its hit, the sky no hit; neither changes the selection.
    DestroyImmediate(crate->gameObject());
    // Nothing stands in the line of sight now. The shot is still reported, with kind None and an
    // empty hit, so listeners must check the hit before they read it.
    PressMark();
    Wall("Wall", 2);
    PressMark();
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[2].Kind, ExchangeFireKind::None);
    EXPECT_FALSE(fired[2].Hit.has_value());
    EXPECT_EQ(fired[3].Kind, ExchangeFireKind::None);
    ASSERT_TRUE(fired[3].Hit.has_value());
    EXPECT_FLOAT_EQ(fired[3].Hit->distance, 1.5f);
}

TEST_F(ExchangerTest, MarkingAnUntargetableObjectWorksAndARefusedMarkReportsNone) {
    auto crate = Prop("Crate", 5);
    // This flag blocks direct exchanges but not marking; the two strategies do not share that
    // check.
    crate->targetable = false;
    PressMark();
    EXPECT_TRUE(selection->Contains(crate));
    // An exchanging object is refused by a selection rule of the set.
    selection->Clear();
    struct Refuse : Behaviour, IRule<TrackedAddContext> {
        bool Accept(const TrackedAddContext&) override { return false; }
    };
    selection->gameObject()->AddComponent<Refuse>();
    // The rule component joins the set's object late, so the set has to collect its rules again
    // before the next mark is judged by it.
    selection->CollectRules();
    PressMark();
    // A refused mark has the same kind as a shot at the sky, but it keeps its hit. The presence of
    // a hit is what tells the two apart.
    EXPECT_EQ(fired.back().Kind, ExchangeFireKind::None);
    EXPECT_TRUE(fired.back().Hit.has_value());
    EXPECT_EQ(selection->Count(), 0);
}

TEST_F(ExchangerTest, TheSecondMarkEmptiesTheSelectionAndQueuesThePairInMarkOrder) {
    auto first = Prop("First", 5);
    auto second = Prop("Second", 3);
    // The first prop sits behind the second: aim at it by lifting the second out of the way for one shot.
    second->transform()->SetPosition({0, 10, 3});
    PressMark();
    second->transform()->SetPosition({0, 0, 3});
    std::vector<std::string> removed;
    // Each entry records who left and how many requests were queued at that moment, which exposes
    // the order of the two steps. The handler captures locals by reference, so it is removed under
    // the same key before they go out of scope.
    selection->Removed.Add(this, [&](TrackedObjectSet::MemberView members) {
        removed.push_back(members.front().LogName() + " with " + std::to_string(queued.size()) + " queued");
    });
    PressMark();
    selection->Removed.Remove(this);

    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].Kind, ExchangeFireKind::Selected);
    EXPECT_EQ(firedCountSeen[1], 2) << "the shot is reported before the pair leaves the set";
    // Zero queued on both lines proves that the selection is emptied before the pair is enqueued.
    // The whole order is: report the shot, remove the first mark, remove the second, queue the
    // pair.
    EXPECT_EQ(removed, (std::vector<std::string>{"First with 0 queued", "Second with 0 queued"}));
    EXPECT_EQ(first->Count("cleared"), 1);
    EXPECT_EQ(second->Count("cleared"), 1);
    EXPECT_EQ(selection->Count(), 0);
    EXPECT_EQ(queued, (std::vector<std::string>{"'First' and 'Second'"}));
}

TEST_F(ExchangerTest, ADirectRequestInTheSameFrameKeepsTheMarkStrategiesOut) {
    Prop("Crate", 5);
    InputDriver::Press(Pad("rightTrigger"));
    InputDriver::Press(Pad("leftTrigger"));
    // Both presses are seen in one frame. The direct strategy runs first, and once it has made a
    // request the mark strategy is skipped, so there is neither a shot report nor a selection.
    Tick();
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(selection->Count(), 0);
}

TEST_F(ExchangerTest, ARefusedDirectHitLetsTheMarkRunInTheSameFrame) {
    auto crate = Prop("Crate", 5);
    crate->targetable = false;
    InputDriver::Press(Pad("rightTrigger"));
    InputDriver::Press(Pad("leftTrigger"));
    // The direct strategy finds the crate but may not target it, so no request is made and the
    // frame goes on to the mark strategy, which accepts untargetable objects.
    Tick();
    EXPECT_TRUE(queued.empty());
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_TRUE(selection->Contains(crate));
}

TEST_F(ExchangerTest, EnableAndDisableRaiseTheirEvents) {
    std::vector<std::string> raised;
    exchanger->Enabled.Add(this, [&] { raised.push_back("enabled"); });
    exchanger->Disabled.Add(this, [&] { raised.push_back("disabled"); });
    exchanger->SetEnabled(false);
    exchanger->SetEnabled(true);
    EXPECT_EQ(raised, (std::vector<std::string>{"disabled", "enabled"}));
    // The handlers write to a local vector, so they must be gone before the test returns; a later
    // event would otherwise write to a dead object.
    exchanger->Enabled.Remove(this);
    exchanger->Disabled.Remove(this);
}

TEST_F(ExchangerTest, ADisabledToolDoesNothing) {
    Prop("Crate", 5);
    exchanger->SetEnabled(false);
    PressExchange();
    PressMark();
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(fired.empty());
}

// Leaves Initialize to the test, so that the tool can be examined before it, after a failed call
// and after a good one.
class ExchangerSetupTest : public ExchangerFixture {};

TEST_F(ExchangerSetupTest, NothingHappensBeforeInitializeAndInitializeNeedsManagerAndRaySource) {
    Prop("Crate", 5);
    PressExchange();
    PressMark();
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(fired.empty());

    // The null ray source comes with a valid manager and the null manager with a valid ray source,
    // so each check has to throw by itself.
    EXPECT_THROW(exchanger->Initialize(Ref<IRaySource>(), selection, ruleSet->rules, manager), ArgumentNullError);
    EXPECT_THROW(exchanger->Initialize(Ref<IRaySource>(eye.Get()), selection, ruleSet->rules, Ref<ExchangeManager>()),
                 ArgumentNullError);
    // A rejected call leaves the tool uninitialized, and a correct call afterwards still works.
    EXPECT_FALSE(exchanger->isInitialized());
    Initialize();
    PressExchange();
    EXPECT_EQ(queued.size(), 1u);
}

TEST_F(ExchangerSetupTest, RulesAddedToTheSetsListAfterInitializeCount) {
    Initialize();
    struct Veto : Behaviour, IRule<ExchangeRequest> {
        bool Accept(const ExchangeRequest&) override { return false; }
    };
    auto veto = MakeObject("Zone")->AddComponent<Veto>();
    // The list was handed over by Initialize before this rule existed. The tool must therefore
    // consult the shared list at the time of the shot and not a snapshot of it.
    ruleSet->rules->Add(Ref<IRule<ExchangeRequest>>(veto.Get()));
    Prop("Crate", 5);
    PressExchange();
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(log().Contains(LogType::Log, "[Exchanger] Exchanging with 'Crate' was refused"));
}

TEST_F(ExchangerSetupTest, RuleSetRegistersItselfFindsTheManagerAndACopyStartsWithItsOwnList) {
    ASSERT_EQ(ruleSet->rules->Count(), 1u);
    EXPECT_TRUE(ruleSet->rules->Contains(Ref<IRule<ExchangeRequest>>(ruleSet.Get())));
    Tick();
    EXPECT_TRUE(ruleSet->manager == manager);

    auto copy = Instantiate(ruleSet);
    // A count of one rules out a copied entry: the new set has registered itself in a fresh list
    // and holds no reference to the original.
    EXPECT_EQ(copy->rules->Count(), 1u);
    EXPECT_TRUE(copy->rules->Contains(Ref<IRule<ExchangeRequest>>(copy.Get())));
    EXPECT_NE(copy->rules, ruleSet->rules);
}

TEST_F(ExchangerSetupTest, ACopiedToolIsIdleUntilItsOwnInitialize) {
    Initialize();
    // The mask 1 << 3 selects layer 3 alone. As a setting it survives the copy, whereas the
    // bindings made by Initialize do not.
    exchanger->layerMask = 1 << 3;
    auto copy = Instantiate(exchanger);
    EXPECT_FALSE(copy->isInitialized());
    EXPECT_EQ(copy->layerMask, 1 << 3);
}

TEST_F(ExchangerSetupTest, RaycastSortsTheHitsByDistanceAndKeepsTheLayerMask) {
    Initialize();
    // The walls are created far, near, middle, so neither the order of creation nor its reverse is
    // sorted by distance.
    for (const float z : {9.0f, 3.0f, 6.0f}) {
        Wall("Wall " + std::to_string(z), z);
    }
    auto hidden = Wall("Hidden", 1);
    hidden->gameObject()->SetLayer(5);
    // Clearing bit 5 leaves out layer 5 alone. If the mask were ignored, the hidden wall would
    // make the count 4 and come first with distance 0.5.
    exchanger->layerMask = ~(1 << 5);
    ASSERT_EQ(exchanger->Raycast(), 3);
    EXPECT_FLOAT_EQ(exchanger->hitBuffer()[0].distance, 2.5f);
    EXPECT_FLOAT_EQ(exchanger->hitBuffer()[1].distance, 5.5f);
    EXPECT_FLOAT_EQ(exchanger->hitBuffer()[2].distance, 8.5f);
}

}  // namespace
}  // namespace corvane::testing
