/*
 * Lays out real child objects under a box component and wires emitters to a parent's mesh
 * renderer, then reads the resulting transforms and particle settings back. The box tests share a
 * fixture that creates the box before each test and adds as many children as the test asks for;
 * layout fills the list of faces that later rescaling depends on. The emitter tests build their
 * objects themselves, because the outcome depends on which components exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Errors.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/geometry/BoxFaces.h"
#include "presentation/geometry/MeshParticleEmitter.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

constexpr float kEps = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

class BoxFacesTest : public EngineFixture {
protected:
    // Starts each child away from the origin at (5, 5, 5), so a child that layout skipped can be
    // told from one it placed.
    void AddChildren(int count) {
        for (int i = 0; i < count; ++i) {
            auto child = MakeObject("Face " + std::to_string(i), box->gameObject());
            child->transform()->SetLocalPosition({5, 5, 5});
        }
    }
    Ref<Transform> Child(int i) const { return box->transform()->GetChild(i); }

    Ref<BoxFaces> box = MakeComponent<BoxFaces>("Box");
};

TEST_F(BoxFacesTest, FacesSitOnTheSidesFacingOutwardsWithTheirScale) {
    AddChildren(7);
    const Vector3 outward[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    struct Case {
        Vector3 halfExtents;
        float scale;
    };
    // The second case runs on the same children, so it also shows that a new layout replaces the
    // earlier positions and scales instead of adding to them.
    for (const Case c : {Case{{1, 1, 1}, 1.0f}, Case{{2, 0.5f, 1}, 3.0f}}) {
        box->HalfExtents = c.halfExtents;
        box->FaceScale = c.scale;
        box->Layout();
        for (int i = 0; i < 6; ++i) {
            const std::string face = "face " + std::to_string(i);
            const Ref<Transform> t = Child(i);
            EXPECT_EQ((*box->Faces)[static_cast<std::size_t>(i)], t);
            // For half extents (2, 0.5, 1), face 3 points along (0, -1, 0) and so belongs at (0,
            // -0.5, 0).
            ExpectNear(t->localPosition(), Vector3::Scale(outward[i], c.halfExtents), face);
            // Forward alone leaves the roll about that axis open, which is why one face has its up
            // direction checked after the loop.
            ExpectNear(t->localRotation() * Vector3::forward(), outward[i], face + " forward");
            EXPECT_EQ(t->localScale(), Vector3::one() * c.scale) << face;
        }
    }
    // The roll of 180 degrees: face 4 (+z) keeps +z forward with its up turned down.
    ExpectNear(Child(4)->localRotation() * Vector3::up(), {0, -1, 0}, "face 4 up");
    EXPECT_EQ(Child(6)->localPosition(), Vector3(5, 5, 5)) << "a seventh child keeps its place";
    EXPECT_EQ(Child(6)->localScale(), Vector3::one());

    box->FaceScale = 0.5f;
    box->ApplyFaceScale();
    EXPECT_EQ(Child(0)->localScale(), Vector3::one() * 0.5f);
}

TEST_F(BoxFacesTest, FewerThanSixChildrenChangeNothingAndScalingBeforeLayoutFails) {
    AddChildren(5);
    box->Layout();
    // The list stays unset when there are too few children, and rescaling needs that list, hence
    // the exception below.
    EXPECT_FALSE(box->Faces);
    EXPECT_EQ(Child(0)->localPosition(), Vector3(5, 5, 5));
    EXPECT_THROW(box->ApplyFaceScale(), NullReferenceError);
}

class MeshParticleEmitterTest : public EngineFixture {};

TEST_F(MeshParticleEmitterTest, EmitsFromTheParentsMeshRendererAndPlaysWhenAsked) {
    auto parent = MakeObject("Body");
    auto renderer = parent->AddComponent<MeshRenderer>();
    for (const bool play : {true, false}) {
        auto object = MakeObject("Sparks", parent);
        // Kept inactive until PlayOnStart and the particle settings are in place, so that the
        // emitter starts up with them.
        object->SetActive(false);
        auto particles = object->AddComponent<ParticleSystem>();
        // With play on awake off, a playing system points to the emitter having started it.
        particles->main().playOnAwake = false;
        particles->shape().enabled = false;
        object->AddComponent<MeshParticleEmitter>()->PlayOnStart = play;
        object->SetActive(true);
        Tick();
        EXPECT_EQ(particles->shape().meshRenderer, renderer);
        EXPECT_EQ(particles->shape().shapeType, ParticleSystemShapeType::MeshRenderer);
        EXPECT_TRUE(particles->shape().enabled);
        EXPECT_EQ(particles->isPlaying(), play);
    }
}

TEST_F(MeshParticleEmitterTest, WithoutRendererTheShapeHasNoneAndWithoutParticlesItFails) {
    auto object = MakeObject("Sparks");
    auto particles = object->AddComponent<ParticleSystem>();
    auto emitter = object->AddComponent<MeshParticleEmitter>();
    // Called directly, without waiting for a frame; the shape type is set even though no renderer
    // is found.
    emitter->SetupShape();
    EXPECT_FALSE(particles->shape().meshRenderer);
    EXPECT_EQ(particles->shape().shapeType, ParticleSystemShapeType::MeshRenderer);

    auto bare = MakeObject("Bare")->AddComponent<MeshParticleEmitter>();
    EXPECT_THROW(bare->SetupShape(), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
