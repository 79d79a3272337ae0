#include "host/demo/LevelKit.h"

#include "foundation/levels/ILevelStartListener.h"
#include "host/demo/DemoPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/system/Format.h"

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

// Tells the log when its source turns on.
class SignalReport : public Behaviour {
public:
    Ref<SignalSource> source;
    std::string text;

    void OnEnable() override {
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
    object->SetActive(false);
    auto report = object->AddComponent<SignalReport>();
    report->source = source;
    report->text = text;
    object->SetActive(true);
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

void MakeRoom(const std::string& name) {
    MakeBox(name + " Floor", {0.0f, -0.5f, 5.0f}, {10.0f, 1.0f, 20.0f});
    CreateSpawnPoint({0.0f, 1.0f, 0.0f});
    GameObject::Create(name + " Spawn Report")->AddComponent<SpawnReport>();
}

Ref<Achievement> MakeAchievement(const std::string& apiName) {
    return ScriptableObject::CreateInstance<Achievement>(apiName, apiName);
}

Ref<LevelExit> MakeExit(const Vector3& center, const Vector3& size) {
    auto object = MakeTriggerBox("Level Exit", center, size)->gameObject();
    object->SetActive(false);
    auto exit = object->AddComponent<LevelExit>();
    exit->tag = PlayerTag();
    exit->exitSound = SoundEvent("Play_Level_Exit");
    return exit;
}

Ref<GameObject> MakeChild(const std::string& name, const Ref<GameObject>& parent, const Vector3& localPosition) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

}  // namespace corvane::demo
