/*
 * Checks a SignalRelay that follows one SignalSource and passes its changes to an output. The
 * relay attaches to the source when it is enabled and compares each new state with the last value,
 * which starts as false. OnSourceChanged and Receive go through that comparison, while Forward
 * sends without it and leaves the last value alone.
 */
#include "puzzle/signals/SignalRelay.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Errors.h"
#include "tests/puzzle/signals/RecordingReceiver.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Values = std::vector<bool>;

class SignalRelayTest : public EngineFixture {
protected:
    SignalRelayTest() : source(MakeComponent<SignalSource>("Source")) {
        receiver = MakeComponent<RecordingReceiverComponent>("Receiver");
    }

    Ref<SignalRelay> MakeRelay(const Ref<SignalSource>& followed) {
        auto object = MakeObject("Relay");
        // Kept inactive until the source and output are set, because the relay looks for its
        // source on being enabled and logs an error when there is none.
        object->SetActive(false);
        auto relay = object->AddComponent<SignalRelay>();
        relay->source = followed;
        relay->output = Ref<ISignalReceiver>(receiver);
        object->SetActive(true);
        return relay;
    }
    const Values& sent() const { return receiver->values; }

    Ref<SignalSource> source;
    Ref<RecordingReceiverComponent> receiver;
};

TEST_F(SignalRelayTest, ForwardsChangesOfTheSourceWhileEnabled) {
    auto relay = MakeRelay(source);
    source->SetState(true);
    source->SetState(false);
    EXPECT_EQ(sent(), (Values{true, false}));

    relay->SetEnabled(false);
    source->SetState(true);
    EXPECT_EQ(sent(), (Values{true, false}));
}

TEST_F(SignalRelayTest, ASourceAlreadyOnIsNotSentUntilItDiffersFromTheLastValue) {
    source->SetState(true);
    MakeRelay(source);
    // Enabling does not bring the relay up to date with a source that is already on; its last
    // value stays false.
    EXPECT_EQ(sent(), Values{});

    source->SetState(false);  // false is the relay's last value already
    EXPECT_EQ(sent(), Values{});
    source->SetState(true);
    EXPECT_EQ(sent(), Values{true});
}

TEST_F(SignalRelayTest, SendsTheSourceStateNotTheArgument) {
    auto relay = MakeRelay(source);
    source->SetState(true);
    // The argument contradicts the source, which is on. The relay reads true again, equal to its
    // last value, and sends nothing; using the argument would have added a false.
    relay->OnSourceChanged(false);
    EXPECT_EQ(sent(), Values{true});
}

TEST_F(SignalRelayTest, ReceiveSendsChangesButForwardAlwaysSends) {
    auto relay = MakeRelay(source);
    relay->Receive(true);
    relay->Receive(true);
    relay->Forward(false);
    relay->Forward(false);
    EXPECT_EQ(sent(), (Values{true, false, false}));
    // The last value is still the true from Receive, although Forward has sent false since.
    EXPECT_TRUE(relay->lastValue());

    relay->output = {};
    EXPECT_THROW(relay->Forward(true), NullReferenceError);
}

TEST_F(SignalRelayTest, WithoutALiveSourceItLogsAnErrorAndStaysIdle) {
    MakeRelay({});
    EXPECT_EQ(log().Count(LogType::Error), 1);
    EXPECT_TRUE(log().Contains(LogType::Error, SignalRelay::kNoSourceText));

    auto gone = MakeComponent<SignalSource>("Gone");
    DestroyImmediate(gone->gameObject());
    // A reference to a destroyed source is treated like an empty one. The error count is
    // cumulative, hence two.
    auto relay = MakeRelay(gone);
    EXPECT_EQ(log().Count(LogType::Error), 2);
    // Disabling has to work even though the relay never attached to a source.
    relay->SetEnabled(false);
    EXPECT_EQ(sent(), Values{});
}

}  // namespace
}  // namespace corvane::testing
