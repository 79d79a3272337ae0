/*
 * Builds the second level: a room cut by a partition whose door opens while three signals are on
 * together. BuildSecondLevel first makes the sources and the receivers, then joins them at a
 * LogicGate, whose output moves the door and switches the lamp through a SignalToUnityEvent.
 * Objects that need settings are filled in while inactive and activated last, so that their
 * components wake with the fields already set. The charge at the seal wall starts armed, so that
 * input does not wait for the player to press anything.
 */
#include "foundation/tags/TagSet.h"
#include "host/demo/ChapterLevels.h"
#include "host/demo/DemoNarration.h"
#include "host/demo/DemoPlayer.h"
#include "host/demo/LevelKit.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "player/checkpoints/Checkpoint.h"
#include "player/checkpoints/CheckpointSpawn.h"
#include "player/colliders/ColliderSet.h"
#include "presentation/audio/AudioSwitchTrigger.h"
#include "presentation/effects/FadeVolume.h"
#include "presentation/effects/HighlightVisual.h"
#include "presentation/narration/SignalVoiceLineTrigger.h"
#include "presentation/sequences/TransformTweenStep.h"
#include "puzzle/adapters/SignalToUnityEvent.h"
#include "puzzle/explosives/BlastShatterReceiver.h"
#include "puzzle/explosives/TimedExplosive.h"
#include "puzzle/signals/LogicGate.h"
#include "puzzle/signals/PushButton.h"
#include "puzzle/signals/SignalTriggerZone.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// The level's script: a checkpoint half a second in, then a node that turns the music to its calm part.
void MakeScript() {
    auto script = GameObject::Create("Level Script");
    script->SetActive(false);
    script->AddComponent<CheckpointSpawn>();
    auto entrance = MakeChild("Entrance Checkpoint", script, {});
    auto checkpoint = entrance->AddComponent<Checkpoint>();
    checkpoint->configuration.IsCheckpoint = true;
    checkpoint->Delay = 0.5f;
    // The id is written out rather than generated, so the node has the same one each time the
    // level is built.
    checkpoint->SetId({0x1f, 0x3c, 0x5a, 0x7e, 0x21, 0x4b, 0x6d, 0x8f, 0x90, 0xa2, 0xb4, 0xc6, 0xd8, 0xea, 0xfc, 0x0e});
    auto switchNode = MakeChild("Music Switch", script, {})->AddComponent<AudioSwitchTrigger>();
    switchNode->Mode = AudioSwitchTrigger::SwitchMode::OnRun;
    switchNode->Switch = SoundSwitch("Music", "Calm");
    switchNode->SetId({0x62, 0x0d, 0xf1, 0x38, 0x9e, 0x45, 0x4d, 0x21, 0xa7, 0x13, 0x5c, 0x88, 0x2e, 0xd0, 0x74, 0x19});
    script->SetActive(true);
}

// The button on a post ahead and to the left of the spawn point, at eye height; it stays on for a minute.
Ref<PushButton> MakeDoorButton() {
    // The post is 1.3 high around y 0.65, so it reaches from 0 to 1.3. The button is 0.5 high
    // around y 1.55, from 1.3 to 1.8, and so rests exactly on the post; a change to one height
    // moves the other.
    MakeBox("Button Post", {-1.5f, 0.65f, 5.0f}, {0.3f, 1.3f, 0.3f});
    auto object = MakeBox("Door Button", {-1.5f, 1.55f, 5.0f}, {0.5f, 0.5f, 0.5f});
    object->SetActive(false);
    auto button = object->AddComponent<PushButton>();
    // The gate needs this signal together with the other two, so the duration is the time the
    // player has to get from the button to the door.
    button->duration = 60.0f;
    auto narration = object->AddComponent<SignalVoiceLineTrigger>();
    narration->Source = button;
    narration->VoiceEvent = SoundEvent(kDoorHintLine);
    narration->Delay = 0.2f;
    object->SetActive(true);
    return button;
}

// A charge armed at the level start beside the seal wall; its blast breaks the wall, which then signals.
Ref<SignalSource> MakeSealAndCharge() {
    auto wall = MakeBox("Seal Wall", {-3.0f, 1.0f, 7.0f}, {2.0f, 2.0f, 0.3f});
    wall->SetActive(false);
    // The source is made while the wall is still inactive, so it wakes together with the receiver
    // that holds it as its output.
    auto broken = MakeChild("Seal Broken", wall, {})->AddComponent<SignalSource>();
    auto receiver = wall->AddComponent<BlastShatterReceiver>();
    receiver->SolidColliders = {wall->GetComponent<BoxCollider>()};
    receiver->Output = broken;
    // Added to the charge's Duration of 3 seconds, this puts the signal about 3.5 seconds after
    // the charge is armed.
    receiver->OutputDelay = 0.5f;
    receiver->ShatterSound = SoundEvent("Play_Shatter");
    wall->SetActive(true);
    ReportSignal(broken, "the charge broke the seal wall");

    auto charge = MakeProp<TimedExplosive>("Timed Charge", {-3.0f, 0.25f, 6.0f}, {0.5f, 0.5f, 0.5f});
    // The explosive's own fields are filled from the body and collider the prop already carries,
    // before the object is activated below.
    charge->Body = charge->body;
    charge->BlastCollider = charge->bodyCollider;
    charge->StartArmed = true;
    charge->Duration = 3.0f;
    // The charge's centre is at z 6 and the near face of the wall at 7 - 0.15 = 6.85, a gap of
    // 0.85, so the wall lies well inside the radius. Moving either one must keep that distance
    // below 2.5.
    charge->Radius = 2.5f;
    // A mask of -1 has all its bits set and so takes in all layers.
    charge->OverlapMask = LayerMask(-1);
    charge->SightMask = LayerMask(-1);
    charge->StartSound = SoundEvent("Play_Charge_Start");
    charge->TickSound = SoundEvent("Play_Charge_Tick");
    charge->SecondarySound = SoundEvent("Play_Charge_Fuse");
    charge->CountdownParameter = SoundRtpc("Countdown");
    charge->gameObject()->SetActive(true);
    return broken;
}

// The floor in front of the door: on while the player stands there.
Ref<SignalSource> MakeDoorApproach() {
    // The box spans x 0.5 to 3.5, the width of the doorway, and z 5 to 10. The door stands at z
    // 8.75 to 9.25, so the zone also covers the opening and a strip behind it, and the signal
    // stays on while the player walks through instead of dropping the door on the way.
    auto object = MakeTriggerBox("Door Approach", {2.0f, 1.5f, 7.5f}, {3.0f, 3.0f, 5.0f})->gameObject();
    object->SetActive(false);
    object->AddComponent<ColliderSet>();
    auto zone = object->AddComponent<SignalTriggerZone>();
    zone->tags = {PlayerTag()};
    object->SetActive(true);
    return zone;
}

// The partition across the room with its door, which slides up on a true signal and down on a false one.
Ref<TransformTweenStep> MakeDoor() {
    // The west part covers x -5 to 0.5 and the east part 3.5 to 5. The gap of 3 between them is
    // centred on x 2, where the frame stands, and the panel of width 3 fills it; a change to one
    // of these numbers calls for the others.
    MakeBox("Partition West", {-2.25f, 1.5f, 9.0f}, {5.5f, 3.0f, 0.5f});
    MakeBox("Partition East", {4.25f, 1.5f, 9.0f}, {1.5f, 3.0f, 0.5f});
    auto frame = GameObject::Create("Door Frame");
    frame->SetActive(false);
    frame->transform()->SetPosition({2.0f, 0.0f, 9.0f});
    auto panel = MakeChild("Door", frame, {0.0f, 1.5f, 0.0f});
    panel->AddComponent<BoxCollider>()->SetSize({3.0f, 3.0f, 0.5f});
    // The step sits on the frame and moves the child panel, so the frame stays in place and both
    // positions are local to it.
    auto door = frame->AddComponent<TransformTweenStep>();
    door->target = panel->transform();
    door->startLocalPosition = {0.0f, 1.5f, 0.0f};
    // The panel is 3 high: closed it covers y 0 to 3, and at 4.6 its lower edge is at 3.1, just
    // clear of the doorway's full height.
    door->endLocalPosition = {0.0f, 4.6f, 0.0f};
    door->duration = 0.8f;
    door->openSound = SoundEvent("Play_Door_Open");
    door->closeSound = SoundEvent("Play_Door_Close");
    frame->SetActive(true);
    return door;
}

// Hangs the lamp on the frame that is passed in, not on the moving panel, so it keeps its place
// while the door slides. Its offset puts it above the opening and on the player's side of the
// partition.
Ref<HighlightVisual> MakeDoorLamp(const Ref<GameObject>& frame) {
    auto lamp = MakeChild("Door Lamp", frame, {0.0f, 3.4f, -0.4f});
    lamp->SetActive(false);
    auto renderer = lamp->AddComponent<MeshRenderer>();
    // The shader declares its properties through the visual's own constants, so the names cannot
    // drift apart from those the visual uses.
    renderer->SetSharedMaterial(
        Material::Create(Shader::Create("Highlight", {{HighlightVisual::kColorProperty, ShaderPropertyType::Color},
                                                      {HighlightVisual::kFloatProperty}})));
    auto highlight = lamp->AddComponent<HighlightVisual>();
    highlight->HighlightRenderer = renderer;
    lamp->SetActive(true);
    return highlight;
}

// Fills the room's width before the exit with haze. The inner box and the outer size agree in
// width and height and differ in depth, 2 against 6, so the fade runs along z, the way the player
// walks.
void MakeFadeVolume() {
    auto object = MakeTriggerBox("Exit Haze", {0.0f, 1.5f, 12.0f}, {10.0f, 3.0f, 2.0f})->gameObject();
    object->SetActive(false);
    object->AddComponent<TagSet>()->Add(FadeVolumeTag());
    auto volume = object->AddComponent<FadeVolume>();
    volume->InnerBox = object->GetComponent<BoxCollider>();
    volume->OuterSize = {10.0f, 3.0f, 6.0f};
    volume->Color = Color(0.6f, 0.7f, 0.9f, 1.0f);
    object->SetActive(true);
}

}  // namespace

void BuildSecondLevel(Scene) {
    MakeRoom("Level 2 Room");
    MakeScript();
    const Ref<PushButton> button = MakeDoorButton();
    const Ref<SignalSource> sealBroken = MakeSealAndCharge();
    const Ref<TransformTweenStep> door = MakeDoor();
    // The door component lives on the frame, so this passes the frame as the lamp's parent; the
    // door has to be built before the lamp.
    const Ref<HighlightVisual> lamp = MakeDoorLamp(door->gameObject());

    // The button, the broken seal and the player before the door open it and light its lamp.
    auto gateObject = GameObject::Create("Door Gate");
    gateObject->SetActive(false);
    auto signal = gateObject->AddComponent<SignalToUnityEvent>();
    // These listeners capture nothing and get their target as an argument. They are attached
    // before the gate object is activated, so even a signal raised during activation reaches the
    // door and the lamp.
    signal->onTrue.AddPersistentListener<TransformTweenStep>(door,
                                                             [](TransformTweenStep& step) { step.Receive(true); });
    signal->onTrue.AddPersistentListener<HighlightVisual>(lamp, [](HighlightVisual& visual) { visual.Show(); });
    signal->onFalse.AddPersistentListener<TransformTweenStep>(door,
                                                              [](TransformTweenStep& step) { step.Receive(false); });
    signal->onFalse.AddPersistentListener<HighlightVisual>(lamp, [](HighlightVisual& visual) { visual.Hide(); });
    auto gate = gateObject->AddComponent<LogicGate>();
    // With the button on and the seal broken, stepping into the approach zone completes the set
    // and raises the door. When one of the three goes off, the gate turns false, and onFalse
    // lowers the door and hides the lamp.
    gate->mode = GateMode::AllOn;
    gate->inputs = {button, sealBroken, MakeDoorApproach()};
    gate->output = Ref<ISignalReceiver>(signal);
    gateObject->SetActive(true);
    // Attached after the activation, so a signal raised while the object wakes is not logged.
    signal->onTrue.AddPersistentListener<SignalToUnityEvent>(
        signal, [](SignalToUnityEvent&) { Debug::Log("[Demo] the gate opens the door and lights its lamp"); });

    MakeFadeVolume();
    // The exit is 10 wide, as is the partition from x -5 to 5, so the player cannot pass beside
    // it. It is activated after its achievements are set.
    auto exit = MakeExit({0.0f, 1.0f, 14.0f}, {10.0f, 3.0f, 1.0f});
    exit->carryAchievement = MakeAchievement("ACH_CARRIED_OUT");
    exit->exitAchievement = MakeAchievement("ACH_LEVEL_2");
    exit->gameObject()->SetActive(true);
}

}  // namespace corvane::demo
