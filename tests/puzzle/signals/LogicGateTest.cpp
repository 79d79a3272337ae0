/*
 * Checks how a LogicGate combines the states of its SignalSource inputs and passes the result to
 * its output. A change of an input makes the gate evaluate its mode, and a result that differs
 * from the last one is sent on within the same call, so these tests need no Tick. The recording
 * receiver keeps the values in order, and sent() is compared as a whole list. Failures while
 * evaluating are logged against the gate, whereas a direct call to Output throws to its caller.
 */
#include "puzzle/signals/LogicGate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "tests/puzzle/signals/RecordingReceiver.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Values = std::vector<bool>;

class LogicGateTest : public EngineFixture {
protected:
    LogicGateTest() : a(MakeComponent<SignalSource>("A")), b(MakeComponent<SignalSource>("B")) {
        receiver = MakeComponent<RecordingReceiverComponent>("Receiver");
    }

    // Configured while its object is inactive, then enabled, as a loaded scene does.
    Ref<LogicGate> MakeGate(GateMode mode, std::vector<Ref<SignalSource>> inputs) {
        // Mode, inputs and output have to be in place before SetActive(true), since enabling is
        // when the gate attaches its handlers to the inputs.
        auto object = MakeObject("Gate");
        object->SetActive(false);
        auto gate = object->AddComponent<LogicGate>();
        gate->mode = mode;
        gate->inputs = std::move(inputs);
        gate->output = Ref<ISignalReceiver>(receiver);
        object->SetActive(true);
        return gate;
    }
    const Values& sent() const { return receiver->values; }

    Ref<SignalSource> a;
    Ref<SignalSource> b;
    Ref<RecordingReceiverComponent> receiver;
};

TEST_F(LogicGateTest, ModesSendOnlyChangesOfTheCombinedValue) {
    // `sentAfter` is everything sent since the case began, not just what this step added. A step
    // that sends nothing repeats the previous list.
    struct Step {
        char input;
        bool on;
        Values sentAfter;
    };
    struct Case {
        std::string name;
        GateMode mode;
        // Applied before the gate exists, so the gate never hears this change. In the AllOn case A
        // is already on, and switching B on is enough to complete it.
        bool aStartsOn;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"AnyOn",
         GateMode::AnyOn,
         false,
         {{'A', true, {true}}, {'B', true, {true}}, {'A', false, {true}}, {'B', false, {true, false}}}},
        {"AllOn", GateMode::AllOn, true, {{'B', true, {true}}, {'A', false, {true, false}}}},
        // The first change yields false, which equals the initial last output: nothing is sent.
        {"NoneOn", GateMode::NoneOn, false, {{'A', true, {}}, {'A', false, {true}}, {'B', true, {true, false}}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The inputs are reset while no gate is listening, and the receiver is cleared, so that
        // nothing from the previous case shows up in this one.
        a->SetState(test.aStartsOn);
        b->SetState(false);
        receiver->values.clear();
        auto gate = MakeGate(test.mode, {a, b});
        EXPECT_EQ(sent(), Values{}) << "enabling evaluates nothing";
        for (const auto& step : test.steps) {
            (step.input == 'A' ? a : b)->SetState(step.on);
            EXPECT_EQ(sent(), step.sentAfter) << step.input << (step.on ? " on" : " off");
        }
        // The inputs and the receiver are shared by all cases; a gate left alive would go on
        // sending to the same receiver.
        DestroyImmediate(gate->gameObject());
    }
}

TEST_F(LogicGateTest, CheckWithoutInputsGivesTheNegatedResult) {
    auto gate = MakeGate(GateMode::NoneOn, {});
    // With nothing to scan, the answer is the opposite of the second argument. An empty NoneOn or
    // AllOn gate therefore yields true and an empty AnyOn gate false.
    EXPECT_TRUE(gate->Check(true, false)) << "NoneOn";
    EXPECT_FALSE(gate->Check(true, true)) << "AnyOn";
    EXPECT_TRUE(gate->Check(false, false)) << "AllOn";
}

TEST_F(LogicGateTest, ReceiveSendsChangesButOutputAlwaysSendsAndKeepsTheLastOutput) {
    auto gate = MakeGate(GateMode::AnyOn, {a});

    gate->Receive(true);
    gate->Receive(true);
    EXPECT_EQ(sent(), Values{true});

    gate->Output(false);
    gate->Output(false);
    EXPECT_EQ(sent(), (Values{true, false, false}));
    // Output bypasses the memory of the last value: false went out twice, yet the gate still
    // remembers the true that came through Receive.
    EXPECT_TRUE(gate->lastOutput());

    a->SetState(true);  // still true for the gate: nothing new
    EXPECT_EQ(sent(), (Values{true, false, false}));
}

TEST_F(LogicGateTest, ADisabledGateIgnoresItsInputsAndRemembersItsLastOutput) {
    auto gate = MakeGate(GateMode::AnyOn, {a, b});
    a->SetState(true);
    gate->SetEnabled(false);

    a->SetState(false);
    b->SetState(true);
    EXPECT_EQ(sent(), Values{true});

    gate->SetEnabled(true);
    EXPECT_EQ(sent(), Values{true});
    // Both inputs are off now, so the result is false. It is sent because the gate still remembers
    // true from before it was disabled; a memory reset to false would have suppressed it.
    b->SetState(false);
    EXPECT_EQ(sent(), (Values{true, false}));
}

TEST_F(LogicGateTest, AMissingInputIsSkippedWhenEnablingButFailsTheScanThatReachesIt) {
    a->SetState(true);
    // The order of the inputs matters. An AllOn scan stops at the first input that is off, so
    // while B is off the empty third entry is not reached.
    auto gate = MakeGate(GateMode::AllOn, {a, b, Ref<SignalSource>()});

    b->SetState(true);  // the gate's failure is logged by the input's raise
    EXPECT_TRUE(log().Contains(LogType::Exception, "NullReferenceException"));
    EXPECT_EQ(log().Entries().back().contextInstanceId, gate->GetInstanceID());
    EXPECT_EQ(sent(), Values{});
}

TEST_F(LogicGateTest, ADestroyedInputCountsWithItsFinalState) {
    a->SetState(true);
    auto gate = MakeGate(GateMode::AllOn, {a, b});
    DestroyImmediate(a->gameObject());

    // A was on when it was destroyed and still counts as on, so B alone completes the gate.
    b->SetState(true);
    EXPECT_EQ(sent(), Values{true});
}

TEST_F(LogicGateTest, AnInvalidModeFailsWhenAnInputChangesAndSendsNothing) {
    // Creating and enabling the gate with a mode outside the enum succeeds; the mode is first
    // evaluated when an input changes.
    auto gate = MakeGate(static_cast<GateMode>(3), {a});

    a->SetState(true);
    EXPECT_TRUE(log().Contains(LogType::Exception, "ArgumentOutOfRangeException"));
    EXPECT_EQ(log().Entries().back().contextInstanceId, gate->GetInstanceID());
    EXPECT_EQ(sent(), Values{});
    EXPECT_FALSE(gate->lastOutput());
}

TEST_F(LogicGateTest, OutputsReachEngineAndPlainReceiversAndFailWhenNoneIsUsable) {
    auto gate = MakeGate(GateMode::AnyOn, {a});
    auto plain = std::make_shared<RecordingReceiver>();
    gate->output = std::shared_ptr<ISignalReceiver>(plain);
    gate->Output(true);
    EXPECT_EQ(plain->values, Values{true});

    // An empty output, one of the wrong type and a destroyed one are told apart by the error type.
    // Assigning them goes through; the error comes when a value is sent.
    gate->output = {};
    EXPECT_THROW(gate->Output(true), NullReferenceError);

    gate->output = Ref<ISignalReceiver>::FromSlot(a->Slot());  // an object that is no receiver
    EXPECT_THROW(gate->Output(true), InvalidCastError);

    gate->output = Ref<ISignalReceiver>(receiver);
    DestroyImmediate(receiver->gameObject());
    EXPECT_THROW(gate->Output(true), MissingReferenceError);
}

TEST_F(LogicGateTest, GatesChainSynchronously) {
    auto second = MakeGate(GateMode::AnyOn, {});
    auto first = MakeGate(GateMode::AllOn, {a, b});
    // MakeGate pointed both gates at the receiver. Redirecting the first leaves the second as the
    // only one that can reach it, so the single true must have passed through both.
    first->output = Ref<ISignalReceiver>(second);

    a->SetState(true);
    b->SetState(true);
    EXPECT_EQ(sent(), Values{true});
}

TEST_F(LogicGateTest, AGateDestroyedWhileListeningLeavesNoHandlerOnItsInputs) {
    // A is listed twice and gets two handlers, so destroying the gate has to remove one for each
    // entry, not one for each source.
    auto gate = MakeGate(GateMode::AnyOn, {a, b, a});
    EXPECT_EQ(a->StateChanged.Count(), 2u);
    DestroyImmediate(gate->gameObject());
    EXPECT_EQ(a->StateChanged.Count(), 0u);
    EXPECT_EQ(b->StateChanged.Count(), 0u);
}

}  // namespace
}  // namespace corvane::testing
