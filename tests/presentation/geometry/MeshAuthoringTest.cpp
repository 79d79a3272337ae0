/*
 * Runs the same checks against both mesh-authoring components through a typed suite, so each type
 * gets its own instance of every test. The fixture makes a component on an object that has no mesh
 * filter yet; the tests add filters when they need them and compare the state before and after.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "presentation/geometry/BeveledBoxMesh.h"
#include "presentation/geometry/PanelMesh.h"
#include "tests/support/EngineFixture.h"

// The host operations that the box and the panel share: finding the filter and clearing the generated mesh.
namespace corvane::testing {
namespace {

using platform::Mesh;
using platform::MeshFilter;

template <class T>
class MeshAuthoringTest : public EngineFixture {
protected:
    platform::Ref<T> component = MakeComponent<T>("Authored");
};

using AuthoringComponents = ::testing::Types<BeveledBoxMesh, PanelMesh>;
TYPED_TEST_SUITE(MeshAuthoringTest, AuthoringComponents);

TYPED_TEST(MeshAuthoringTest, EnsureFilterTakesTheOwnFilterOnlyWhenTheFieldIsEmptyOrDestroyed) {
    // The base class depends on the type parameter, so its member has to be reached through this.
    auto& component = this->component;
    component->EnsureFilter();
    EXPECT_TRUE(component->Filter.IsEmpty());

    auto own = component->gameObject()->template AddComponent<MeshFilter>();
    auto other = this->MakeObject("Other")->template AddComponent<MeshFilter>();
    component->Filter = other;
    component->EnsureFilter();
    EXPECT_EQ(component->Filter, other);

    // A destroyed filter still leaves a reference in the field, so this covers a different state
    // from the empty field above.
    platform::DestroyImmediate(other);
    component->EnsureFilter();
    EXPECT_EQ(component->Filter, own);
}

TYPED_TEST(MeshAuthoringTest, ClearDetachesTheFilterMeshAndDestroysTheGeneratedOne) {
    auto& component = this->component;
    // No filter has been assigned yet, and clearing needs one even when there is no generated
    // mesh.
    EXPECT_THROW(component->Clear(), platform::NullReferenceError);

    auto filter = component->gameObject()->template AddComponent<MeshFilter>();
    component->Filter = filter;
    auto generated = Mesh::Create("Generated");
    filter->SetSharedMesh(generated);
    component->GeneratedMesh = generated;

    component->Clear();
    EXPECT_FALSE(filter->sharedMesh());
    EXPECT_TRUE(component->GeneratedMesh.IsDestroyed());

    // Again with the mesh already destroyed, then with none: only the filter is detached.
    for (const auto& mesh : {component->GeneratedMesh, platform::Ref<Mesh>()}) {
        component->GeneratedMesh = mesh;
        // A fresh mesh is shown in each pass, so that the detachment is seen again rather than
        // left over from the pass before.
        filter->SetSharedMesh(Mesh::Create("Shown"));
        component->Clear();
        EXPECT_FALSE(filter->sharedMesh());
    }
}

}  // namespace
}  // namespace corvane::testing
