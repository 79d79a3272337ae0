#include "host/demo/DemoLevels.h"

#include <memory>
#include <string>

#include "foundation/levels/Chapter.h"
#include "foundation/levels/ILevelStartListener.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/levels/LevelDatabase.h"
#include "foundation/levels/LevelDefinition.h"
#include "foundation/levels/LevelExit.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/levels/LevelTrigger.h"
#include "foundation/store/Achievement.h"
#include "foundation/tags/TagSet.h"
#include "host/demo/DemoPlayer.h"
#include "platform/content/ContentCatalog.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "platform/system/Format.h"
#include "player/bodies/LockableBody.h"
#include "player/checkpoints/Checkpoint.h"
#include "player/checkpoints/CheckpointSpawn.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/grab/GrabbableObject.h"
#include "presentation/audio/AudioHost.h"
#include "presentation/audio/AudioSwitchTrigger.h"
#include "presentation/effects/FadeVolume.h"
#include "presentation/effects/HighlightVisual.h"
#include "presentation/narration/SignalVoiceLineTrigger.h"
#include "presentation/voice/VoiceLinePlayer.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// Tells the log where each level start put the player.
class SpawnReport : public Behaviour, public ILevelStartListener {
public:
    void OnLevelStarted(const LevelStarted& message) override {
        if (message.Player) {
            const Vector3 at = message.Player->transform()->position();
            Debug::Log(Format("[Demo] {0}: the player spawned at ({1:F1}, {2:F1}, {3:F1})",
                              gameObject()->scene().name(), at.x, at.y, at.z));
        }
    }
};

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

Ref<LevelDefinition> MakeLevel(const std::string& scene, bool useLoadingScene) {
    auto level = ScriptableObject::CreateInstance<LevelDefinition>(scene);
    level->scene = scene;
    level->useLoadingScene = useLoadingScene;
    return level;
}

Ref<GameObject> MakeBox(const std::string& name, const Vector3& center, const Vector3& size) {
    auto box = GameObject::Create(name);
    box->transform()->SetPosition(center);
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
}

Ref<BoxCollider> MakeTriggerBox(const std::string& name, const Vector3& center, const Vector3& size) {
    auto collider = MakeBox(name, center, size)->GetComponent<BoxCollider>();
    collider->SetIsTrigger(true);
    return collider;
}

// A room of 10 by 20 metres whose floor is at y = 0, with the player's spawn point at its near end, facing +z.
void MakeRoom(const std::string& name) {
    MakeBox(name + " Floor", {0.0f, -0.5f, 5.0f}, {10.0f, 1.0f, 20.0f});
    CreateSpawnPoint({0.0f, 1.0f, 0.0f});
    GameObject::Create(name + " Spawn Report")->AddComponent<SpawnReport>();
}

Ref<Achievement> MakeAchievement(const std::string& apiName) {
    return ScriptableObject::CreateInstance<Achievement>(apiName, apiName);
}

// A box prop on the floor that the player can exchange places with. Built inactive: the caller adds its own
// parts and activates it.
Ref<ExchangeableObject> MakeProp(const std::string& name, const Vector3& center, const Vector3& size) {
    auto object = MakeBox(name, center, size);
    object->SetActive(false);
    auto prop = object->AddComponent<ExchangeableObject>();
    prop->body = object->AddComponent<Rigidbody>();
    prop->bodyCollider = object->GetComponent<BoxCollider>();
    prop->prepareSound = SoundEvent("Play_Exchange_Prepare");
    prop->finishSound = SoundEvent("Play_Exchange_Finish");
    prop->canBeTargeted = true;
    return prop;
}

void BuildLevelBaseScene(Scene) {
    GameObject::Create("Level Lighting");
}

// The player walks from the spawn point through the door into the level waiting behind this scene.
void BuildLoadingScene(Scene) {
    MakeRoom("Loading Room");
    auto door = MakeTriggerBox("Level Door", {0.0f, 1.0f, 6.0f}, {6.0f, 3.0f, 2.0f})->gameObject();
    door->SetActive(false);
    auto trigger = door->AddComponent<LevelTrigger>();
    trigger->tag = PlayerTag();
    trigger->sound = SoundEvent("Play_Loading_Door");
    trigger->carryAchievement = MakeAchievement("ACH_ARRIVED_CARRYING");
    door->SetActive(true);
}

// Ahead of the spawn point a pillar to trade places with, a crate on a pedestal just past it, and the exit
// beyond, wide enough to walk into after a step to the right around the pedestal.
void BuildFirstLevel(Scene) {
    MakeRoom("Level 1 Room");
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

    auto exitObject = MakeTriggerBox("Level Exit", {1.5f, 1.0f, 11.0f}, {7.0f, 3.0f, 2.0f})->gameObject();
    exitObject->SetActive(false);
    auto exit = exitObject->AddComponent<LevelExit>();
    exit->tag = PlayerTag();
    exit->exitSound = SoundEvent("Play_Level_Exit");
    exit->carryAchievement = MakeAchievement("ACH_CARRIED_OUT");
    exit->exitAchievement = MakeAchievement("ACH_LEVEL_1");
    exitObject->SetActive(true);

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

// The level's script: a checkpoint half a second in, then a node that turns the music to its calm part.
void BuildSecondLevel(Scene) {
    MakeRoom("Level 2 Room");
    auto script = GameObject::Create("Level Script");
    script->SetActive(false);
    script->AddComponent<CheckpointSpawn>();
    auto entrance = GameObject::Create("Entrance Checkpoint");
    entrance->transform()->SetParent(script->transform(), false);
    auto checkpoint = entrance->AddComponent<Checkpoint>();
    checkpoint->configuration.IsCheckpoint = true;
    checkpoint->Delay = 0.5f;
    checkpoint->SetId({0x1f, 0x3c, 0x5a, 0x7e, 0x21, 0x4b, 0x6d, 0x8f, 0x90, 0xa2, 0xb4, 0xc6, 0xd8, 0xea, 0xfc, 0x0e});
    auto music = GameObject::Create("Music Switch");
    music->transform()->SetParent(script->transform(), false);
    auto switchNode = music->AddComponent<AudioSwitchTrigger>();
    switchNode->Mode = AudioSwitchTrigger::SwitchMode::OnRun;
    switchNode->Switch = SoundSwitch("Music", "Calm");
    script->SetActive(true);
}

}  // namespace

void AddLevelContent() {
    AddPlayerContent();
    SoundBank::RegisterEvent(kWelcomeLine, 2000);
    auto chapter = ScriptableObject::CreateInstance<Chapter>("Chapter 1");
    chapter->nameKey = "chapter.first";
    chapter->levels = {MakeLevel(kFirstLevelScene, true), MakeLevel(kSecondLevelScene, false)};
    auto database = std::make_unique<LevelDatabase>("Levels");
    database->chapters = {chapter};

    ContentCatalog& catalog = ContentCatalog::Current();
    catalog.AddAsset(kLevelDatabaseKey, std::move(database));
    catalog.AddScene(LevelSceneRequest::kLevelBaseSceneName, &BuildLevelBaseScene);
    catalog.AddScene(LevelSceneRequest::kLoadingSceneName, &BuildLoadingScene);
    catalog.AddScene(kFirstLevelScene, &BuildFirstLevel);
    catalog.AddScene(kSecondLevelScene, &BuildSecondLevel);
}

void CreateLevelServices() {
    const auto found = ContentCatalog::Current().Locate({kLevelDatabaseKey}, MergeMode::UseFirst,
                                                        [](const CatalogEntry& entry) { return !entry.isScene; });
    auto levelApi = GameObject::Create("Level API")->AddComponent<LevelApi>();
    if (!found.empty()) {
        levelApi->database = RefCast<LevelDatabase>(found.front()->asset);
    }
    CreatePlayerSpawner(levelApi);

    GameObject::Create("Narrator")->AddComponent<VoiceLinePlayer>();

    auto audio = GameObject::Create("Audio Host")->AddComponent<AudioHost>();
    audio->FirstStartEvent = SoundEvent("Play_Ambience");
    audio->SecondStartEvent = SoundEvent("Play_Music");
    audio->FirstStopEvent = SoundEvent("Stop_Ambience");
    audio->SecondStopEvent = SoundEvent("Stop_Ambience");
}

}  // namespace corvane::demo
