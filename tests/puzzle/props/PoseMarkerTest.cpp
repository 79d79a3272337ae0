/*
 * Takes a PoseMarker through activation, frame ticks, completion and deactivation, and reads the
 * results from two renderers and a target transform. The fixture constructor builds the materials,
 * the target and the marker's object; MakeMarker then adds the component and wires it up, so a
 * test can swap markerObject first or change a field afterwards. Effects that need a frame are
 * checked after Tick, the others straight after the call.
 */
#include "puzzle/props/PoseMarker.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class PoseMarkerTest : public EngineFixture {
protected:
    PoseMarkerTest() {
        source = Material::Create(Shader::Create("Marker"));
        target = MakeObject("Target")->transform();
        markerObject = MakeObject("Marker");
        // A yaw of 90 degrees turns forward (0, 0, 1) into (1, 0, 0), the direction the first test
        // reads back from the material.
        markerObject->transform()->SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
        first = MakeComponent<MeshRenderer>("First");
        second = MakeComponent<MeshRenderer>("Second");
        other = Material::Create(Shader::Create("Other"));
        // Both renderers start on a material that is neither the source nor its copy, so a restore
        // to the source can be told from renderers left alone.
        first->SetSharedMaterial(other);
        second->SetSharedMaterial(other);
    }

    // Built inactive so the fields are set before it becomes active.
    Ref<PoseMarker> MakeMarker(bool withSource) {
        markerObject->SetActive(false);
        auto marker = markerObject->AddComponent<PoseMarker>();
        marker->sourceMaterial = withSource ? source : Ref<Material>();
        marker->renderers = {first, second};
        marker->poseTarget = target;
        marker->markerFlag = true;
        markerObject->SetActive(true);
        return marker;
    }

    Ref<Material> source;
    Ref<Material> other;
    Ref<Transform> target;
    Ref<GameObject> markerObject;
    Ref<MeshRenderer> first;
    Ref<MeshRenderer> second;
};

TEST_F(PoseMarkerTest, ShowsItsOwnMaterialCopyAndRestoresTheSourceWhenItStops) {
    auto marker = MakeMarker(true);
    const auto instance = marker->materialInstance();

    ASSERT_TRUE(instance);
    EXPECT_NE(instance, source);
    EXPECT_EQ(first->sharedMaterial(), instance);
    EXPECT_EQ(second->sharedMaterial(), instance);
    EXPECT_FLOAT_EQ(instance->GetFloat(PoseMarker::FlagPropertyId), 1.0f);
    const Vector4 direction = instance->GetVector(PoseMarker::DirectionPropertyId);
    EXPECT_NEAR(direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-5f);
    EXPECT_EQ(direction.w, 0.0f);

    // The field is carried to the material by an update, so the change needs a Tick before it can
    // be read there.
    marker->markerFlag = false;
    Tick();
    EXPECT_FLOAT_EQ(instance->GetFloat(PoseMarker::FlagPropertyId), 0.0f);

    markerObject->SetActive(false);
    // The copy lives no longer than the marker's active time: the test's own reference turns
    // false.
    EXPECT_FALSE(instance);
    EXPECT_EQ(first->sharedMaterial(), source);
    EXPECT_EQ(second->sharedMaterial(), source);
}

TEST_F(PoseMarkerTest, CompletePlacesTheTargetThenReportsOnceAndGoes) {
    for (bool withSource : {true, false}) {
        SCOPED_TRACE(withSource);
        markerObject = MakeObject("Marker");
        markerObject->transform()->SetPosition({4.0f, 5.0f, 6.0f});
        // The first pass leaves this renderer on source; without the reset the second pass would
        // not find other on it.
        first->SetSharedMaterial(other);
        auto marker = MakeMarker(withSource);
        int completed = 0;
        // Filled inside the handler, so it holds where the target stood when the event was raised,
        // which proves the placing came first.
        Vector3 targetAtRaise;
        marker->Completed.Add(static_cast<const void*>(&completed), [&] {
            ++completed;
            targetAtRaise = target->position();
        });

        marker->Complete();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(targetAtRaise, Vector3(4.0f, 5.0f, 6.0f));
        // The marker survives its own Complete call and is gone after the next tick.
        EXPECT_TRUE(marker);
        Tick();
        EXPECT_FALSE(marker);
        EXPECT_EQ(completed, 1);
        // Without a source material the renderers keep what they had.
        EXPECT_EQ(first->sharedMaterial(), withSource ? source : other);
    }
}

TEST_F(PoseMarkerTest, CompleteWithoutTargetRaisesBeforeAnythingHappens) {
    auto marker = MakeMarker(false);
    marker->poseTarget = Ref<Transform>();
    int completed = 0;
    marker->Completed.Add(static_cast<const void*>(&completed), [&] { ++completed; });

    EXPECT_THROW(marker->Complete(), NullReferenceError);
    Tick();
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(marker);
}

TEST_F(PoseMarkerTest, PlayTriggerNeedsALiveAnimator) {
    auto marker = MakeMarker(false);
    EXPECT_NO_THROW(marker->PlayTrigger());

    auto animator = MakeComponent<Animator>("Animator");
    marker->animator = animator;
    marker->PlayTrigger();
    EXPECT_TRUE(animator->GetBool(PoseMarker::TriggerHash));

    // The marker keeps its reference to the destroyed animator, which has to count as having none.
    DestroyImmediate(animator);
    EXPECT_NO_THROW(marker->PlayTrigger());
}

}  // namespace
}  // namespace corvane::testing
