/*
 * Checks an adapter that turns a received boolean into one of two events. The listeners append T
 * or F to a string, so a single comparison covers both which event fired and in what order. The
 * adapter is called directly and also through a logic gate fed by a signal source.
 */
#include "puzzle/adapters/SignalToUnityEvent.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Errors.h"
#include "puzzle/signals/LogicGate.h"
#include "puzzle/signals/SignalSource.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SignalToUnityEventTest : public EngineFixture {
protected:
    SignalToUnityEventTest() : adapter(MakeComponent<SignalToUnityEvent>("Adapter")) {
        adapter->onTrue.AddListener(this, [this] { calls += 'T'; });
        adapter->onFalse.AddListener(this, [this] { calls += 'F'; });
    }

    Ref<SignalToUnityEvent> adapter;
    std::string calls;
};

TEST_F(SignalToUnityEventTest, EveryValueInvokesItsEventWithoutDedupe) {
    // Repeats are part of the input on purpose: five values must give five letters, so an
    // unchanged value still fires its event.
    for (const bool value : {false, false, true, true, false}) {
        adapter->Receive(value);
    }
    EXPECT_EQ(calls, "FFTTF");
}

TEST_F(SignalToUnityEventTest, DrivenByAGateThroughItsOutput) {
    auto source = MakeComponent<SignalSource>("Source");
    auto gateObject = MakeObject("Gate");
    // The gate is wired while inactive, so its inputs, mode and output are all in place when it is
    // enabled.
    gateObject->SetActive(false);
    auto gate = gateObject->AddComponent<LogicGate>();
    gate->inputs = {source};
    gate->mode = GateMode::AnyOn;
    gate->output = Ref<ISignalReceiver>(adapter);
    gateObject->SetActive(true);

    // The gate adds no call of its own when it is enabled, so the two changes of the source give
    // exactly T and then F.
    source->SetState(true);
    source->SetState(false);
    EXPECT_EQ(calls, "TF");
}

TEST_F(SignalToUnityEventTest, AnUnassignedEventFailsOnlyWhenItsValueArrives) {
    auto bare = MakeComponent<SignalToUnityEvent>("Bare");
    // Only onFalse gets a listener; onTrue stays unassigned, and that matters only when a true
    // value arrives.
    bare->onFalse.AddListener(this, [this] { calls += 'F'; });

    bare->Receive(false);
    EXPECT_EQ(calls, "F");
    EXPECT_THROW(bare->Receive(true), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
