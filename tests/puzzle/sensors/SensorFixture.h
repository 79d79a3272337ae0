#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "puzzle/sensors/ISensorBlockSource.h"
#include "puzzle/sensors/ISensorTarget.h"
#include "puzzle/sensors/TargetSensor.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// A sensor target at its own position that counts how often it is targeted.
class TestSensorTarget : public platform::Behaviour, public ISensorTarget {
public:
    bool targetable = true;
    int targeted = 0;
    int untargeted = 0;

    platform::Event<ISensorTarget&>& TargetabilityChanged() override { return changed_; }
    bool CanBeTargeted() const override { return targetable; }
    platform::Vector3 AimPoint() const override { return transform()->position(); }
    void OnTargeted() override { ++targeted; }
    void OnUntargeted() override { ++untargeted; }

    // The flag is stored before the event is raised, so a listener that asks CanBeTargeted gets
    // the new value. Writing targetable directly changes the answer without telling anyone.
    void SetTargetable(bool value) {
        targetable = value;
        changed_.Raise(*this);
    }

private:
    platform::Event<ISensorTarget&> changed_;
};

class TestBlockSource : public platform::Behaviour, public ISensorBlockSource {
public:
    // The accessors hand out the public events themselves, so a test can raise them or count their
    // listeners.
    platform::Event<>& BlockStarted() override { return started; }
    platform::Event<>& BlockEnded() override { return ended; }
    platform::Event<> started;
    platform::Event<> ended;
};

// A sensor at the origin with a 10 m trigger on layer 8, seeing every layer, hiding behind layer 9 and stopped
// by layer 10.
class SensorFixture : public EngineFixture {
protected:
    static constexpr int kHidingLayer = 9;
    static constexpr int kObstacleLayer = 10;

    platform::Ref<TargetSensor> MakeSensor(const std::string& name = "Sensor") {
        auto object = MakeObject(name);
        // The object stays inactive until the last field is set, so the sensor never becomes
        // active half configured.
        object->SetActive(false);
        object->SetLayer(8);
        auto trigger = object->AddComponent<platform::SphereCollider>();
        trigger->SetRadius(10.0f);
        trigger->SetIsTrigger(true);
        auto sensor = object->AddComponent<TargetSensor>();
        sensor->Eye = object->transform();
        sensor->SelfCollider = trigger;
        // Minus one has every bit set, so no layer is left out of the ray. The two masks below
        // hold one bit each: 1 << 9 is 512 and 1 << 10 is 1024.
        sensor->RayMask = -1;
        sensor->HidingMask = 1 << kHidingLayer;
        sensor->ObstacleMask = 1 << kObstacleLayer;
        object->SetActive(true);
        return sensor;
    }

    platform::Ref<TestSensorTarget> MakeTarget(const std::string& name, const platform::Vector3& position) {
        auto object = MakeObject(name);
        object->transform()->SetPosition(position);
        // The collider keeps its default size, so the ray meets it in front of the target's
        // position: at z 5.5 for a target at z 6.
        object->AddComponent<platform::BoxCollider>();
        return object->AddComponent<TestSensorTarget>();
    }

    static platform::Ref<platform::BoxCollider> MakeWall(const platform::Vector3& position, int layer) {
        auto object = platform::GameObject::Create("Wall");
        object->SetLayer(layer);
        object->transform()->SetPosition(position);
        auto box = object->AddComponent<platform::BoxCollider>();
        // Wide enough to cover the line of sight and 0.2 deep, so a wall at z 3 has its near face
        // at 2.9.
        box->SetSize(platform::Vector3(4, 4, 0.2f));
        return box;
    }

    // Calls the sensor's handler directly, with no need to wait for physics to report the contact.
    // The target must be alive and carry its box collider, because the result of the lookup is
    // dereferenced.
    static void Enter(const platform::Ref<TargetSensor>& sensor, const platform::Ref<TestSensorTarget>& target) {
        sensor->OnTriggerEnter(*target->GetComponent<platform::BoxCollider>());
    }
    static void Exit(const platform::Ref<TargetSensor>& sensor, const platform::Ref<TestSensorTarget>& target) {
        sensor->OnTriggerExit(*target->GetComponent<platform::BoxCollider>());
    }
};

}  // namespace corvane::testing
