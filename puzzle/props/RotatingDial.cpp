/*
 * Rebuilds all four local rotations from the angle fields every frame, then adds the spin in world
 * space. Because the local rotation is overwritten first, spin is an absolute angle: spinA at 30
 * holds 30 degrees and does not add up.
 */
#include "puzzle/props/RotatingDial.h"

#include "platform/math/Quaternion.h"

namespace corvane {

using namespace corvane::platform;

void RotatingDial::Update() {
    mirroredArmA->SetLocalRotation(Quaternion::Euler(-openAngleA, 0.0f, 180.0f));
    armA->SetLocalRotation(Quaternion::Euler(openAngleA, 0.0f, 0.0f));
    const Vector3 axisA = transform()->forward();
    mirroredArmA->Rotate(axisA, spinA, Space::World);
    armA->Rotate(axisA, spinA, Space::World);

    mirroredArmB->SetLocalRotation(Quaternion::Euler(-openAngleB, 0.0f, 180.0f));
    armB->SetLocalRotation(Quaternion::Euler(openAngleB, 0.0f, 0.0f));
    const Vector3 axisB = spinAxisB->forward();
    mirroredArmB->Rotate(axisB, spinB, Space::World);
    armB->Rotate(axisB, spinB, Space::World);
}

}  // namespace corvane
