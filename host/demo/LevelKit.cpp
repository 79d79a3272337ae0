/*
 * Builds the objects that the demo's levels share: boxes and triggers, the room, the exit, the
 * death menu and reports to the log. The larger builders rest on MakeBox, MakeTriggerBox and
 * MakeChild. Where components need references, the object is switched off first, wired, and then
 * switched on, so that code run on enabling finds its fields filled. Some builders finish that
 * sequence themselves, while MakeExit hands back an inactive object for the caller to complete.
 */
#include "host/demo/LevelKit.h"

#include "foundation/levels/ILevelStartListener.h"
#include "frontend/actions/RestartMenuPage.h"
#include "frontend/feedback/SelectOnOpen.h"
#include "frontend/menu/Menu.h"
#include "frontend/pause/PausePage.h"
#include "host/demo/DemoPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/render/CinemachineVirtualCamera.h"
#include "platform/render/Volume.h"
#include "platform/system/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/health/SlowMotionSequence.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// Tells the log where each level start put the player.
class SpawnReport : public Behaviour, public ILevelStartListener {
public:
    // A start without a player is passed over in silence. Coordinates are written with one
    // decimal, so (0, 1, 0) reads (0.0, 1.0, 0.0).
    void OnLevelStarted(const LevelStarted& message) override {
        if (message.Player) {
            const Vector3 at = message.Player->transform()->position();
            Debug::Log(Format("[Demo] {0}: the player spawned at ({1:F1}, {2:F1}, {3:F1})",
                              gameObject()->scene().name(), at.x, at.y, at.z));
        }
    }
};

// Tells the log when its source turns on.
class SignalReport : public Behaviour {
public:
    // Must be set before the object is activated: OnEnable uses it without a check.
    Ref<SignalSource> source;
    std::string text;

    void OnEnable() override {
        // The handler captures `this`, so the subscription is kept in a field and dropped in
        // OnDisable; otherwise a disabled report would go on logging. Enabling again subscribes
        // afresh.
        turnedOn_ = source->StateChanged.Subscribe([this](bool on) {
            if (on) {
                Debug::Log("[Demo] " + text);
            }
        });
    }
    void OnDisable() override { turnedOn_.Reset(); }

private:
    Subscription turnedOn_;
};

}  // namespace

void ReportSignal(const Ref<SignalSource>& source, const std::string& text) {
    auto object = GameObject::Create(source->name() + " Report");
    // Inactive until both fields are set, because enabling subscribes to the source straight away.
    object->SetActive(false);
    auto report = object->AddComponent<SignalReport>();
    report->source = source;
    report->text = text;
    object->SetActive(true);
}

// The center becomes the object's position and the size goes to the collider, so the box reaches
// half its size each way: a pillar 2.5 high centered at y = 1.25 stands on y = 0. The box is
// returned active; callers that add parts needing references deactivate it first.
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

void MakeRoom(const std::string& name) {
    // Centered at y = -0.5 and 1 thick, the floor has its top at y = 0. It spans x from -5 to 5
    // and z from -5 to 15, which leaves 5 metres behind the spawn point at z = 0.
    MakeBox(name + " Floor", {0.0f, -0.5f, 5.0f}, {10.0f, 1.0f, 20.0f});
    CreateSpawnPoint({0.0f, 1.0f, 0.0f});
    GameObject::Create(name + " Spawn Report")->AddComponent<SpawnReport>();
}

Ref<Achievement> MakeAchievement(const std::string& apiName) {
    return ScriptableObject::CreateInstance<Achievement>(apiName, apiName);
}

// The exit reacts to the player's tag. It comes back inactive so that achievements and the like
// can be set before the caller activates it.
Ref<LevelExit> MakeExit(const Vector3& center, const Vector3& size) {
    auto object = MakeTriggerBox("Level Exit", center, size)->gameObject();
    object->SetActive(false);
    auto exit = object->AddComponent<LevelExit>();
    exit->tag = PlayerTag();
    exit->exitSound = SoundEvent("Play_Level_Exit");
    return exit;
}

// Builds two objects joined by one Menu asset: the page owns it and the slow motion gets the same
// instance as its deathMenu. The page therefore has to be made first.
Ref<RestartMenuPage> MakeDeathMenu() {
    auto pageObject = GameObject::Create("Death Page");
    pageObject->SetActive(false);
    pageObject->AddComponent<RectTransform>();
    pageObject->AddComponent<CanvasGroup>();
    auto page = pageObject->AddComponent<RestartMenuPage>();
    page->Menu = ScriptableObject::CreateInstance<Menu>("Death");
    auto freeze = pageObject->AddComponent<PausePage>();
    freeze->ForceNormalTimeOnHide = true;
    freeze->ShowSound = SoundEvent("Play_Death_Menu");
    freeze->HideSound = SoundEvent("Play_Death_Menu");
    auto retry = MakeChild("Retry Button", pageObject, {});
    auto button = retry->AddComponent<Button>();
    button->onClick().AddListener(retry.Get(), [page] { page->Restart(); });
    // Needs the retry button to exist already, as it becomes the page's default selection.
    pageObject->AddComponent<SelectOnOpen>()->DefaultSelection = retry;
    pageObject->SetActive(true);

    auto slowObject = GameObject::Create("Death Camera");
    slowObject->SetActive(false);
    auto slowMotion = slowObject->AddComponent<SlowMotionSequence>();
    slowMotion->virtualCamera = slowObject->AddComponent<CinemachineVirtualCamera>();
    slowMotion->virtualCamera->AddCinemachineComponent<CinemachineBasicMultiChannelPerlin>();
    slowMotion->damageVolume = slowObject->AddComponent<Volume>();
    // Placed on a child, which keeps this volume on a different object from the damage volume
    // above.
    slowMotion->deathVolume = MakeChild("Death Volume", slowObject, {})->AddComponent<Volume>();
    slowMotion->deathMenu = page->Menu;
    slowObject->SetActive(true);
    return page;
}

Ref<GameObject> MakeChild(const std::string& name, const Ref<GameObject>& parent, const Vector3& localPosition) {
    auto child = GameObject::Create(name);
    // The parent is set before the position, so that the position is read in the parent's space.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

}  // namespace corvane::demo
