/*
 * Checks components that read and write one named material property through a renderer. On first
 * use a binding obtains the renderer's own instance of the shared material and remembers it
 * together with the property name. Later calls go straight to that instance, so the shared
 * material and other renderers stay as they were. The instance is fetched again only after it has
 * been destroyed.
 */
#include "foundation/materials/MaterialPropertyBinding.h"

#include <gtest/gtest.h>

#include "foundation/materials/MaterialPropertyBindings.h"
#include "platform/core/Instantiate.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class MaterialPropertyBindingTest : public EngineFixture {
protected:
    MaterialPropertyBindingTest() {
        // Only _Tint is declared, with white as its default. The other names used below are not
        // part of the shader, yet values written to them can be read back, and an unset float
        // reads as 0.
        shader = Shader::Create("Lit", {{"_Tint", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)}});
        shared = Material::Create(shader);
        shared->SetName("Glass");
    }

    // A renderer of the shared material with a binding to `property` on the same object.
    template <class TBinding>
    Ref<TBinding> MakeBinding(const std::string& name, const std::string& property) {
        auto object = MakeObject(name);
        auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        auto binding = object->AddComponent<TBinding>();
        // Renderer and property name can be set after the component is added, since they are not
        // read until the first Value or SetValue.
        binding->renderer = renderer;
        binding->propertyName = property;
        return binding;
    }

    Ref<Shader> shader;
    Ref<Material> shared;
};

TEST_F(MaterialPropertyBindingTest, ColourReachesOnlyThisRenderersInstanceWhichIsMadeOnceAndKept) {
    auto binding = MakeBinding<ColorPropertyBinding>("Lamp", "_Tint");
    auto neighbour = MakeObject("Other")->AddComponent<MeshRenderer>();
    neighbour->SetSharedMaterial(shared);
    auto renderer = binding->renderer;

    EXPECT_EQ(binding->Value(), Color(1, 1, 1, 1));  // the shader's default, read from the instance
    // Reading is enough to create the instance; the count is still 1 after the writes below.
    EXPECT_EQ(renderer->InstancedMaterialCount(), 1);
    // The renderer's slot now holds the instance, so sharedMaterial no longer returns the material
    // that was assigned.
    auto instance = renderer->sharedMaterial();
    EXPECT_NE(instance, shared);

    binding->SetValue(Color(1, 0, 0, 1));
    // A later configuration change does not reach the accessor made on first use.
    binding->propertyName = "_Other";
    binding->SetValue(Color(0, 0, 1, 1));

    EXPECT_EQ(binding->Value(), Color(0, 0, 1, 1));
    EXPECT_EQ(instance->GetColor("_Tint"), Color(0, 0, 1, 1));
    EXPECT_EQ(renderer->InstancedMaterialCount(), 1);
    EXPECT_EQ(shared->GetColor("_Tint"), Color(1, 1, 1, 1));
    EXPECT_EQ(neighbour->sharedMaterial(), shared);
}

// The comparison is exact even for floats. It holds because values such as 0.375 have an exact
// binary form; the property text only labels a failure.
template <class TBinding, class TValue>
void ExpectRoundTrip(Ref<TBinding> binding, const TValue& value, const char* property) {
    binding->SetValue(value);
    EXPECT_EQ(binding->Value(), value) << property;
}

TEST_F(MaterialPropertyBindingTest, EachKindWritesAndReadsItsProperty) {
    ExpectRoundTrip(MakeBinding<ColorPropertyBinding>("A", "_Tint"), Color(0.25f, 0.5f, 0.75f, 1), "colour");
    ExpectRoundTrip(MakeBinding<FloatPropertyBinding>("B", "_Cutoff"), 0.375f, "float");
    ExpectRoundTrip(MakeBinding<IntPropertyBinding>("C", "_Stencil"), -3, "int");
    ExpectRoundTrip(MakeBinding<VectorPropertyBinding>("D", "_Wind"), Vector4(1, -2, 3, -4), "vector");

    // A round trip would also pass if the binding merely remembered the value, so this reads the
    // number from the material itself.
    auto floats = MakeBinding<FloatPropertyBinding>("E", "_Cutoff");
    floats->SetValue(2.5f);
    EXPECT_FLOAT_EQ(floats->renderer->sharedMaterial()->GetFloat("_Cutoff"), 2.5f);
}

TEST_F(MaterialPropertyBindingTest, DestroyedInstanceIsFetchedAgainFromTheRenderer) {
    auto binding = MakeBinding<FloatPropertyBinding>("Lamp", "_Glow");
    binding->SetValue(1.0f);
    auto first = binding->renderer->sharedMaterial();

    // The replacement goes into the renderer's slot while the binding still holds the first
    // instance. Writes keep landing on that first instance, which is no longer on the renderer.
    auto replacement = Material::Create(shader);
    binding->renderer->SetSharedMaterials({replacement});
    binding->SetValue(2.0f);  // the cached instance lives: the renderer's change is not seen
    EXPECT_FLOAT_EQ(first->GetFloat("_Glow"), 2.0f);

    // Once the remembered instance is destroyed, the next write asks the renderer again and gets a
    // copy of whatever its slot holds now.
    DestroyImmediate(first);
    binding->SetValue(3.0f);
    auto second = binding->renderer->sharedMaterial();
    EXPECT_NE(second, replacement);  // the renderer's own copy of the replacement
    EXPECT_FLOAT_EQ(second->GetFloat("_Glow"), 3.0f);
    EXPECT_FLOAT_EQ(replacement->GetFloat("_Glow"), 0.0f);
}

TEST_F(MaterialPropertyBindingTest, MissingRendererOrMaterialIsAClearError) {
    // The three failures stay distinct: a renderer never assigned, a renderer with no material in
    // its list, and a renderer assigned but destroyed since.
    auto unset = MakeComponent<FloatPropertyBinding>("Unset");
    unset->propertyName = "_Glow";
    EXPECT_THROW(unset->SetValue(1.0f), NullReferenceError);

    auto bare = MakeBinding<FloatPropertyBinding>("Bare", "_Glow");
    bare->renderer->SetSharedMaterials({});
    EXPECT_THROW(bare->Value(), IndexOutOfRangeError);

    auto gone = MakeBinding<FloatPropertyBinding>("Gone", "_Glow");
    DestroyImmediate(gone->renderer);
    EXPECT_THROW(gone->SetValue(1.0f), MissingReferenceError);
}

TEST_F(MaterialPropertyBindingTest, CopyDrivesItsOwnRenderer) {
    auto original = MakeBinding<FloatPropertyBinding>("Lamp", "_Glow");
    // The original already holds its instance when it is copied. The copy must not inherit it, or
    // the 5 written below would show up on the original.
    original->SetValue(1.0f);

    auto copy = Instantiate(original->gameObject())->GetComponent<FloatPropertyBinding>();
    copy->SetValue(5.0f);

    // Instantiate redirects the reference to the renderer on the copied object, so each binding
    // drives its own material.
    ASSERT_NE(copy->renderer, original->renderer);
    EXPECT_FLOAT_EQ(copy->renderer->sharedMaterial()->GetFloat("_Glow"), 5.0f);
    EXPECT_FLOAT_EQ(original->Value(), 1.0f);
}

}  // namespace
}  // namespace corvane::testing
