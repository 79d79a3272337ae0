// Instantiate copies a signal component with its copy constructor: every configuration field must arrive in the
// copy, and none of the original's run-time state.
#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "puzzle/adapters/SignalVoiceLine.h"
#include "puzzle/props/PoseMarker.h"
#include "puzzle/signals/LogicGate.h"
#include "puzzle/signals/SignalDelay.h"
#include "puzzle/signals/SignalRelay.h"
#include "puzzle/tweens/TweenOnSignal.h"
#include "tests/puzzle/signals/RecordingReceiver.h"
#include "tests/support/CopyFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SignalCopyTest : public CopyFixture {
protected:
    Ref<SignalSource> source = MakeComponent<SignalSource>("Source");
    Ref<RecordingReceiverComponent> receiver = MakeComponent<RecordingReceiverComponent>("Receiver");
};

TEST_F(SignalCopyTest, SourcesRelaysGatesAndDelaysTakeTheirConfigurationButNotTheirState) {
    auto state = MakePrefab<SignalSource>();
    state->SetState(true);
    EXPECT_FALSE(Instantiate(state)->State());

    auto relay = MakePrefab<SignalRelay>();
    relay->source = source;
    relay->output = Ref<ISignalReceiver>(receiver.Get());
    relay->Receive(true);
    auto relayCopy = Instantiate(relay);
    EXPECT_TRUE(relayCopy->source == source);
    EXPECT_TRUE(relayCopy->output.Value() == receiver.Get());
    EXPECT_FALSE(relayCopy->lastValue());

    auto gate = MakePrefab<LogicGate>();
    gate->inputs = {source, source};
    gate->mode = GateMode::AllOn;
    gate->output = Ref<ISignalReceiver>(receiver.Get());
    gate->Receive(true);
    auto gateCopy = Instantiate(gate);
    EXPECT_EQ(gateCopy->inputs.size(), 2u);
    EXPECT_TRUE(gateCopy->inputs[1] == source);
    EXPECT_EQ(gateCopy->mode, GateMode::AllOn);
    EXPECT_TRUE(gateCopy->output.Value() == receiver.Get());
    EXPECT_FALSE(gateCopy->lastOutput());

    auto delay = MakePrefab<SignalDelay>();
    delay->mode = SignalDelayMode::RisingEdge;
    delay->delay = 2.0f;
    delay->SetState(true);
    auto delayCopy = Instantiate(delay);
    EXPECT_EQ(delayCopy->mode, SignalDelayMode::RisingEdge);
    EXPECT_EQ(delayCopy->delay, 2.0f);
    EXPECT_FALSE(delayCopy->State());
    EXPECT_EQ(delayCopy->TimeLeft(), 0.0f);
}

TEST_F(SignalCopyTest, VoiceLinesMarkersAndPressTweensTakeTheirConfiguration) {
    auto line = MakePrefab<SignalVoiceLine>();
    line->activateOnPlay = {MakeObject("Lamp")};
    line->voiceEvent = SoundEvent("Line");
    auto lineCopy = Instantiate(line);
    ASSERT_EQ(lineCopy->activateOnPlay.size(), 1u);
    EXPECT_TRUE(lineCopy->activateOnPlay[0] == line->activateOnPlay[0]);
    EXPECT_EQ(lineCopy->voiceEvent.Name(), "Line");
    EXPECT_FALSE(lineCopy->played());

    auto marker = MakePrefab<PoseMarker>();
    marker->markerFlag = true;
    marker->sourceMaterial = Material::Create(Shader::Create("Marker"));
    marker->renderers = {MakeComponent<MeshRenderer>("Prop")};
    marker->poseTarget = source->transform();
    marker->animator = MakeComponent<Animator>("Animator");
    auto markerCopy = Instantiate(marker);
    EXPECT_TRUE(markerCopy->markerFlag);
    EXPECT_TRUE(markerCopy->sourceMaterial == marker->sourceMaterial);
    ASSERT_EQ(markerCopy->renderers.size(), 1u);
    EXPECT_TRUE(markerCopy->renderers[0] == marker->renderers[0]);
    EXPECT_TRUE(markerCopy->poseTarget == source->transform());
    EXPECT_TRUE(markerCopy->animator == marker->animator);
    EXPECT_FALSE(markerCopy->materialInstance());

    auto press = MakePrefab<TweenOnSignal>();
    press->target = source->transform();
    press->pressedLocalPosition = Vector3(0.0f, 0.2f, 0.0f);
    press->duration = 0.4f;
    press->sound = SoundEvent("Press");
    auto pressCopy = Instantiate(press);
    EXPECT_TRUE(pressCopy->target == source->transform());
    EXPECT_EQ(pressCopy->pressedLocalPosition, Vector3(0.0f, 0.2f, 0.0f));
    EXPECT_EQ(pressCopy->duration, 0.4f);
    EXPECT_EQ(pressCopy->sound.Name(), "Press");
}

}  // namespace
}  // namespace corvane::testing
