/*
 * Builds single-collider objects for tests and records the callbacks a behaviour receives. Each
 * Make function creates an object, places it, then adds and sizes its collider, and returns the
 * collider, from which a test reaches the object and transform. CallbackRecorder is added to an
 * object as a component and read after the simulation has run.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"

namespace corvane::testing {

// Small scenes built in code for the physics and character tests.
inline platform::Ref<platform::BoxCollider> MakeBox(
    const std::string& name, const platform::Vector3& position, const platform::Vector3& size,
    const platform::Quaternion& rotation = platform::Quaternion::identity()) {
    auto object = platform::GameObject::Create(name);
    // The pose is set before the collider is added, so the collider never exists at a default
    // position.
    object->transform()->SetPositionAndRotation(position, rotation);
    auto box = object->AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    return box;
}

inline platform::Ref<platform::SphereCollider> MakeSphere(const std::string& name, const platform::Vector3& position,
                                                          float radius) {
    auto object = platform::GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto sphere = object->AddComponent<platform::SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
}

// The height includes both caps: radius 0.5 and height 3 reach 1.5 either side of the centre.
// Direction is the index of the long axis, 0 for x and 1, the default, for y.
inline platform::Ref<platform::CapsuleCollider> MakeCapsule(const std::string& name, const platform::Vector3& position,
                                                            float radius, float height, int direction = 1) {
    auto object = platform::GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto capsule = object->AddComponent<platform::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetDirection(direction);
    return capsule;
}

// Records the trigger and collision callbacks it receives as lines "<kind> <other object's name>".
class CallbackRecorder : public platform::Behaviour {
public:
    std::vector<std::string> lines;
    // Holds one copy for each collision line, on enter and exit alike. Trigger callbacks add only
    // a line, so the two lists share indices only while no trigger has fired.
    std::vector<platform::Collision> collisions;

    void OnTriggerEnter(platform::Collider& other) override { lines.push_back("trigger enter " + other.name()); }
    void OnTriggerExit(platform::Collider& other) override { lines.push_back("trigger exit " + other.name()); }
    void OnCollisionEnter(platform::Collision& collision) override {
        lines.push_back("collision enter " + collision.collider()->name());
        // Stored by value, because the callback receives a reference and tests look at the
        // collision after the callback has returned.
        collisions.push_back(collision);
    }
    void OnCollisionExit(platform::Collision& collision) override {
        lines.push_back("collision exit " + collision.collider()->name());
        collisions.push_back(collision);
    }
};

}  // namespace corvane::testing
