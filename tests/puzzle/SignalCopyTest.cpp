// A copied signal component starts without the original's run-time state.
#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "puzzle/adapters/SignalVoiceLine.h"
#include "puzzle/props/PoseMarker.h"
#include "puzzle/signals/LogicGate.h"
#include "puzzle/signals/SignalDelay.h"
#include "puzzle/signals/SignalRelay.h"
#include "puzzle/signals/SignalSource.h"
#include "tests/puzzle/signals/RecordingReceiver.h"
#include "tests/support/CopyFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// The fixture's members are public because the row lambdas below reach them from outside the
// class, through the reference passed in.
class SignalCopyTest : public CopyFixture {
public:
    Ref<RecordingReceiverComponent> receiver = MakeComponent<RecordingReceiverComponent>("Receiver");
};

using Row = FreshStateRow<SignalCopyTest>;

// Each row names a component and the state under test, then compares a prefab with its copy. Where
// a row changes the prefab first, it has to do so before Instantiate, or the copy would match by
// default. The last two rows copy an untouched prefab; the copy of a voice line adapter that has
// already played is checked in SignalVoiceLineTest.
TEST_F(SignalCopyTest, NoRunTimeStateArrivesInACopy) {
    const std::vector<Row> rows = {
        {"SignalSource", "state",
         [](SignalCopyTest& f) {
             auto prefab = f.MakePrefab<SignalSource>();
             prefab->SetState(true);
             EXPECT_FALSE(Instantiate(prefab)->State());
         }},
        {"SignalRelay", "last value",
         [](SignalCopyTest& f) {
             auto prefab = f.MakePrefab<SignalRelay>();
             // The relay gets a real receiver as its output, so the value it is sent has somewhere
             // to go.
             prefab->output = Ref<ISignalReceiver>(f.receiver.Get());
             prefab->Receive(true);
             // This shows that the original really holds the state, without which the next check
             // would prove nothing. A failed ASSERT returns only from this lambda, not from the
             // whole test.
             ASSERT_TRUE(prefab->lastValue());
             EXPECT_FALSE(Instantiate(prefab)->lastValue());
         }},
        {"LogicGate", "last output",
         [](SignalCopyTest& f) {
             auto prefab = f.MakePrefab<LogicGate>();
             prefab->output = Ref<ISignalReceiver>(f.receiver.Get());
             prefab->Receive(true);
             ASSERT_TRUE(prefab->lastOutput());
             EXPECT_FALSE(Instantiate(prefab)->lastOutput());
         }},
        {"SignalDelay", "state and time left",
         [](SignalCopyTest& f) {
             auto prefab = f.MakePrefab<SignalDelay>();
             prefab->mode = SignalDelayMode::RisingEdge;
             prefab->delay = 2.0f;
             // With a 2 second delay set, the prefab is switched on before it is copied. The copy
             // must start both off and with no time left; a leftover countdown could make it fire
             // without any input of its own.
             prefab->SetState(true);
             ASSERT_TRUE(prefab->State());
             auto copy = Instantiate(prefab);
             EXPECT_FALSE(copy->State());
             EXPECT_EQ(copy->TimeLeft(), 0.0f);
         }},
        {"SignalVoiceLine", "played",
         [](SignalCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<SignalVoiceLine>())->played()); }},
        {"PoseMarker", "material instance",
         [](SignalCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<PoseMarker>())->materialInstance()); }},
    };
    CheckRows(*this, rows);
}

}  // namespace
}  // namespace corvane::testing
