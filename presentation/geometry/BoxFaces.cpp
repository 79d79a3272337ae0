/*
 * Places six child transforms as box sides from two tables, one of positions and one of rotations,
 * both indexed by child order. Layout stores the children in Faces, moves and turns them, and
 * finishes with ApplyFaceScale. That last step can also be called alone to apply a new FaceScale
 * without moving anything, as long as a layout has filled Faces.
 */
#include "presentation/geometry/BoxFaces.h"

#include "platform/core/Errors.h"
#include "platform/math/Quaternion.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr int kFaceCount = 6;

// The engine's Euler rotation (z, then x, then y) from angles in radians.
Quaternion EulerRadians(float x, float y, float z) {
    constexpr float kRadiansToDegrees = 57.29578f;
    return Quaternion::Euler(x * kRadiansToDegrees, y * kRadiansToDegrees, z * kRadiansToDegrees);
}

}  // namespace

void BoxFaces::Layout() {
    const Ref<Transform> box = transform();
    // Checked before Faces is touched, so a call with too few children keeps the faces of an
    // earlier layout.
    if (box->childCount() < kFaceCount) {
        return;
    }
    Faces.emplace();
    for (int i = 0; i < kFaceCount; ++i) {
        (*Faces)[static_cast<std::size_t>(i)] = box->GetChild(i);
    }

    const float x = HalfExtents.x;
    const float y = HalfExtents.y;
    const float z = HalfExtents.z;
    const std::array<Vector3, kFaceCount> positions{Vector3(x, 0.0f, 0.0f), Vector3(-x, 0.0f, 0.0f),
                                                    Vector3(0.0f, y, 0.0f), Vector3(0.0f, -y, 0.0f),
                                                    Vector3(0.0f, 0.0f, z), Vector3(0.0f, 0.0f, -z)};
    // The roll about z comes first and leaves local +z where it is; the x or y turn then points it
    // outward. For face 0, a turn of 90 degrees about y takes +z to +x.
    const std::array<Quaternion, kFaceCount> rotations{
        EulerRadians(0.0f, kHalfPi, kPi), EulerRadians(0.0f, -kHalfPi, kPi), EulerRadians(-kHalfPi, 0.0f, kPi),
        EulerRadians(kHalfPi, 0.0f, kPi), EulerRadians(0.0f, 0.0f, kPi),     EulerRadians(0.0f, kPi, kPi)};
    for (int i = 0; i < kFaceCount; ++i) {
        (*Faces)[static_cast<std::size_t>(i)]->SetLocalPosition(positions[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < kFaceCount; ++i) {
        (*Faces)[static_cast<std::size_t>(i)]->SetLocalRotation(rotations[static_cast<std::size_t>(i)]);
    }
    ApplyFaceScale();
}

void BoxFaces::ApplyFaceScale() {
    if (!Faces) {
        throw NullReferenceError("The box faces have not been laid out yet.");
    }
    for (const auto& face : *Faces) {
        face->SetLocalScale(Vector3::one() * FaceScale);
    }
}

}  // namespace corvane
