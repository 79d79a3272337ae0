#include "foundation/levels/ILevelStartListener.h"
#include "foundation/levels/LevelExit.h"
#include "foundation/store/Achievement.h"
#include "foundation/tags/TagSet.h"
#include "frontend/menu/Menu.h"
#include "frontend/menu/MenuPage.h"
#include "frontend/menu/MenuStack.h"
#include "host/demo/ChapterLevels.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/DemoNarration.h"
#include "host/demo/DemoPlayer.h"
#include "host/demo/LevelKit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/bodies/LockableBody.h"
#include "player/checkpoints/Checkpoint.h"
#include "player/checkpoints/CheckpointSpawn.h"
#include "player/colliders/ColliderSet.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/grab/GrabbableObject.h"
#include "presentation/effects/FadeVolume.h"
#include "presentation/effects/HighlightVisual.h"
#include "presentation/narration/SignalVoiceLineTrigger.h"
#include "puzzle/prompts/ExchangeEventListener.h"
#include "puzzle/signals/SignalSource.h"
#include "puzzle/steps/PromptPageStep.h"
#include "puzzle/zones/EnterZone.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// Stands in for the events a level's author wires in the editor: when the level starts it lights its highlight
// and turns its signal on.
class LevelStartCue : public Behaviour, public ILevelStartListener {
public:
    Ref<HighlightVisual> highlight;
    Ref<SignalSource> signal;

    void OnLevelStarted(const LevelStarted&) override {
        highlight->Set(true);
        signal->SetState(true);
    }
};

// The prompt page the level's script puts up, on a menu stack of the level's own.
Ref<Menu> MakePromptPage(const std::string& name) {
    GameObject::Create("Menu Stack")->AddComponent<MenuStack>();
    auto object = GameObject::Create(name);
    object->SetActive(false);
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasGroup>();
    auto page = object->AddComponent<MenuPage>();
    page->Menu = ScriptableObject::CreateInstance<Menu>(name);
    object->SetActive(true);
    return page->Menu;
}

// A crate on the right, inside a selection zone: the tool refuses to fire at it directly, but a crate marked
// from this side of the zone trades places with the second object marked.
void MakeMarkedCrate() {
    auto zoneObject = MakeTriggerBox("Selection Zone", {3.5f, 1.5f, 4.0f}, {2.0f, 3.0f, 2.5f})->gameObject();
    zoneObject->SetActive(false);
    zoneObject->SetLayer(kZoneLayer);
    auto zone = zoneObject->AddComponent<EnterZone>();
    zone->Box = zoneObject->GetComponent<BoxCollider>();
    zone->Colliders = zoneObject->AddComponent<ColliderSet>();
    zone->ZoneTag = PlayerTag();
    zone->TriggerSound = SoundEvent("Play_Zone_Trigger");
    zone->ActivateSound = SoundEvent("Play_Zone_Trigger");
    zone->DeactivateSound = SoundEvent("Play_Zone_Trigger");
    zoneObject->SetActive(true);
    MakeProp(kMarkedCrateName, {3.0f, 0.4f, 4.0f}, {0.8f, 0.8f, 0.8f})->gameObject()->SetActive(true);
}

// The level's script: a prompt, with its line, to fire at a prop; it stays up until an exchange is queued.
void MakeFirstLevelScript() {
    auto script = GameObject::Create("Level Script");
    script->SetActive(false);
    script->AddComponent<CheckpointSpawn>();
    auto promptObject = GameObject::Create("Exchange Prompt Step");
    promptObject->transform()->SetParent(script->transform(), false);
    auto prompt = promptObject->AddComponent<PromptPageStep>();
    prompt->Condition = promptObject->AddComponent<ExchangeEventListener>();
    prompt->VoiceLine = SoundEvent(kExchangePromptLine);
    prompt->Page = MakePromptPage("Exchange Prompt");
    prompt->PostDelay = 0.0f;
    prompt->MinOpenSeconds = 1.0;
    prompt->SetId({0x91, 0x4e, 0x27, 0xbc, 0x05, 0x6a, 0x43, 0xd8, 0xb2, 0x7f, 0x10, 0xe6, 0x59, 0x3d, 0xc1, 0x84});
    script->SetActive(true);
}

}  // namespace

// Ahead of the spawn point a pillar to trade places with, a crate on a pedestal just past it, and the exit
// beyond, wide enough to walk into after a step to the right around the pedestal.
void BuildFirstLevel(Scene) {
    MakeRoom("Level 1 Room");
    MakeFirstLevelScript();
    MakeMarkedCrate();
    MakeProp(kPillarName, {0.0f, 1.25f, 4.0f}, {1.0f, 2.5f, 1.0f})->gameObject()->SetActive(true);
    MakeProp("Barrel", {-3.0f, 0.5f, 4.0f}, {1.0f, 1.0f, 1.0f})->gameObject()->SetActive(true);

    MakeBox("Pedestal", {0.0f, 0.55f, 6.5f}, {1.0f, 1.1f, 1.0f});
    auto crate = MakeBox(kCrateName, {0.0f, 1.5f, 6.5f}, {0.8f, 0.8f, 0.8f});
    crate->SetActive(false);
    auto body = crate->AddComponent<LockableBody>();
    body->physicsBody = crate->AddComponent<Rigidbody>();
    body->layerTarget = crate;
    body->impactEvent = SoundEvent("Play_Prop_Impact");
    body->impactRtpc = SoundRtpc("Impact_Speed");
    auto grabbable = crate->AddComponent<GrabbableObject>();
    grabbable->body = body->physicsBody;
    grabbable->bodyCollider = crate->GetComponent<BoxCollider>();
    grabbable->grabTarget = Ref<IGrabbable>(body);
    grabbable->canBeTargeted = true;
    body->exchangeable = grabbable;
    crate->SetActive(true);

    auto exit = MakeExit({1.5f, 1.0f, 11.0f}, {7.0f, 3.0f, 2.0f});
    exit->carryAchievement = MakeAchievement("ACH_CARRIED_OUT");
    exit->exitAchievement = MakeAchievement("ACH_LEVEL_1");
    exit->gameObject()->SetActive(true);

    // A blue glow across the way to the exit: the player's overlay picks it up there and is tinted the more,
    // the farther the player is from its clear core up on the left (a disabled box that only gives the size).
    auto glow = MakeTriggerBox("Exit Glow", {1.5f, 1.0f, 9.4f}, {7.0f, 3.0f, 1.0f})->gameObject();
    glow->AddComponent<TagSet>()->Add(FadeVolumeTag());
    auto core = glow->AddComponent<BoxCollider>();
    core->SetCenter({-3.0f, 1.5f, 0.0f});
    core->SetEnabled(false);
    auto volume = glow->AddComponent<FadeVolume>();
    volume->InnerBox = core;
    volume->Color = Color(0.4f, 0.6f, 1.0f, 1.0f);

    // A beacon above the exit that lights up as the level starts, while the narrator welcomes the player.
    auto beacon = GameObject::Create("Exit Beacon");
    beacon->SetActive(false);
    beacon->transform()->SetPosition({1.5f, 2.8f, 11.0f});
    auto beaconRenderer = beacon->AddComponent<MeshRenderer>();
    beaconRenderer->SetSharedMaterial(Material::Create(Shader::Create(
        "Beacon", {{HighlightVisual::kColorProperty, ShaderPropertyType::Color}, {HighlightVisual::kFloatProperty}})));
    auto highlight = beacon->AddComponent<HighlightVisual>();
    highlight->HighlightRenderer = beaconRenderer;
    auto welcome = beacon->AddComponent<SignalSource>();
    auto narration = beacon->AddComponent<SignalVoiceLineTrigger>();
    narration->Source = welcome;
    narration->VoiceEvent = SoundEvent(kWelcomeLine);
    narration->Delay = 0.5f;
    auto cue = beacon->AddComponent<LevelStartCue>();
    cue->highlight = highlight;
    cue->signal = welcome;
    beacon->SetActive(true);
}

}  // namespace corvane::demo
