#pragma once

#include <string>

#include "platform/core/Object.h"

namespace corvane::platform {

// How the frictions or bouncinesses of two touching colliders combine. When the two sides ask for different
// modes the stronger one wins, in the order Average < Minimum < Multiply < Maximum.
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

// Surface properties of a collider: friction and bounciness. An asset; colliders hold a reference to it and
// read it at every physics step, so changes apply from the next step.
class PhysicMaterial : public Object {
public:
    PhysicMaterial() : Object("New PhysicMaterial") {}
    explicit PhysicMaterial(std::string name) : Object(std::move(name)) {}
    PhysicMaterial(const PhysicMaterial& other) = default;

    float dynamicFriction() const { return dynamicFriction_; }
    void SetDynamicFriction(float value) { dynamicFriction_ = value; }
    float staticFriction() const { return staticFriction_; }
    void SetStaticFriction(float value) { staticFriction_ = value; }
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value) { bounciness_ = value; }
    PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
    void SetFrictionCombine(PhysicMaterialCombine value) { frictionCombine_ = value; }
    PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
    void SetBounceCombine(PhysicMaterialCombine value) { bounceCombine_ = value; }

private:
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

}  // namespace corvane::platform
