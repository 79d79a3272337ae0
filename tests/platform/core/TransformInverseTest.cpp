// The world-to-local mapping follows every change of the transform and of its ancestors, however often it is
// read in between.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class TransformInverseTest : public EngineFixture {};

// Compares per component within 1e-5, because the rotations and inverses used here round in float.
void ExpectNearPoint(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Changes one transform of the chain at a time and reads the mapping after each change. The reads
// matter: a result kept from an earlier step would give the old answer at the next one.
TEST_F(TransformInverseTest, InverseTransformPointFollowsOwnAndAncestorChanges) {
    auto grandparent = MakeObject("Grandparent");
    auto parent = MakeObject("Parent", grandparent);
    auto child = MakeObject("Child", parent);
    auto other = MakeObject("Other");
    const Ref<Transform> t = child->transform();
    const Vector3 world(3.0f, -2.0f, 5.0f);
    // Compares the point mapping with the world-to-local matrix, then maps the result back to
    // world space, then compares the vector mapping with a fresh inverse of the local-to-world
    // matrix. It needs an invertible chain, so it is not called while an ancestor is flat.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        ExpectNearPoint(t->InverseTransformPoint(world), t->worldToLocalMatrix().MultiplyPoint3x4(world));
        ExpectNearPoint(t->TransformPoint(t->InverseTransformPoint(world)), world);
        ExpectNearPoint(t->InverseTransformVector(world), t->localToWorldMatrix().inverse().MultiplyVector(world));
    };
    ExpectNearPoint(t->InverseTransformPoint(world), world);
    t->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    ExpectNearPoint(t->InverseTransformPoint(world), Vector3(2.0f, -2.0f, 5.0f));
    t->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    check("own scale");
    // The offset of 1 comes off first, then the scale divides: (3 - 1) / 2 = 1, -2 / 2 = -1 and 5
    // / 2 = 2.5.
    ExpectNearPoint(t->InverseTransformPoint(world), Vector3(1.0f, -1.0f, 2.5f));
    parent->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    check("parent rotation");
    grandparent->transform()->SetLocalPosition(Vector3(0.0f, 4.0f, 0.0f));
    check("grandparent position");
    // A zero x scale collapses that axis, so the point cannot be recovered. The result is exactly
    // zero, hence EXPECT_EQ without a tolerance.
    grandparent->transform()->SetLocalScale(Vector3(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(t->InverseTransformPoint(world), Vector3::zero()) << "a flat ancestor has no inverse";
    grandparent->transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    check("grandparent scale back");
    parent->transform()->SetParent(other->transform(), false);
    // Moved after the reparenting, so the change comes from an ancestor that was not in the chain
    // earlier.
    other->transform()->SetPosition(Vector3(-7.0f, 0.0f, 0.0f));
    check("new parent");
    t->SetParent(Ref<Transform>(), true);
    check("made a root");
    // The child's own scale of 2 is still in force: 0.5 * 2 = 1 on each axis, which is then
    // rotated and offset.
    ExpectNearPoint(t->TransformPoint(Vector3(0.5f, 0.5f, 0.5f)), t->position() + t->rotation() * Vector3(1, 1, 1));
}

}  // namespace
}  // namespace corvane::testing
