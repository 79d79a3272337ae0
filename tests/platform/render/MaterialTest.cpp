/*
 * Checks how materials resolve property values and when renderers make private copies of them. A
 * material reads its own value first, then the shader's default, then zero. A renderer starts with
 * a shared asset and swaps in an instance when material() or materials() is called, which keeps
 * later edits away from other users of the asset. The renderer tests extend the material fixture,
 * so both groups work on the same kind of shader and asset.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

class RenderMaterialTest : public testing::EngineFixture {
protected:
    // Defaults are given as four floats whatever the type; a Float property uses the first, so
    // _Dissolve starts at 0.25.
    Ref<Shader> shader = Shader::Create("Lit", {{"_BaseColor", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                                {"_Dissolve", ShaderPropertyType::Float, {0.25f, 0, 0, 0}}});
    // Must stay declared after shader: members are initialised in declaration order, and this one
    // uses it.
    Ref<Material> asset = Material::Create(shader);
};

TEST_F(RenderMaterialTest, PropertyIdsAreStableAndDistinct) {
    const int id = Shader::PropertyToID("_BaseColor");
    EXPECT_EQ(Shader::PropertyToID("_BaseColor"), id);
    EXPECT_NE(Shader::PropertyToID("_Dissolve"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_BaseColor");
}

TEST_F(RenderMaterialTest, ValuesReadBackByNameAndIdWithShaderDefaultsFirst) {
    const int dissolve = Shader::PropertyToID("_Dissolve");
    EXPECT_FLOAT_EQ(asset->GetFloat(dissolve), 0.25f);
    EXPECT_EQ(asset->GetColor("_BaseColor"), Color::white());
    // A name that neither the shader nor the material knows reads as zero and raises no error.
    EXPECT_EQ(asset->GetVector("_Undeclared"), Vector4::zero());

    asset->SetFloat("_Dissolve", 0.75f);
    asset->SetColor(Shader::PropertyToID("_BaseColor"), Color(1, 0, 0, 0.5f));
    asset->SetInt("_Mode", 3);
    EXPECT_FLOAT_EQ(asset->GetFloat(dissolve), 0.75f);
    // The colour was written by id and is read by name as a vector: colours and vectors share one
    // value, with alpha as w.
    EXPECT_EQ(asset->GetVector("_BaseColor"), Vector4(1, 0, 0, 0.5f));
    EXPECT_EQ(asset->GetInt("_Mode"), 3);
}

TEST_F(RenderMaterialTest, HasPropertyFollowsTheShaderDeclarations) {
    EXPECT_TRUE(asset->HasProperty("_Dissolve"));
    // Storing a value under an undeclared name is allowed but does not make it a property of the
    // shader.
    asset->SetFloat("_Other", 1.0f);
    EXPECT_FALSE(asset->HasProperty("_Other"));
}

TEST_F(RenderMaterialTest, CopyTakesValuesAndKeywordsAndIsIndependent) {
    asset->SetFloat("_Dissolve", 0.5f);
    asset->EnableKeyword("_EMISSION");
    auto copy = Material::Create(asset);
    EXPECT_EQ(copy->shader(), shader);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Dissolve"), 0.5f);
    EXPECT_TRUE(copy->IsKeywordEnabled("_EMISSION"));
    copy->SetFloat("_Dissolve", 1.0f);
    EXPECT_FLOAT_EQ(asset->GetFloat("_Dissolve"), 0.5f);
    // The typed empty reference selects the copying overload, which rejects a null source.
    EXPECT_THROW(Material::Create(Ref<Material>()), ArgumentNullError);
}

TEST_F(RenderMaterialTest, DestroyedMaterialIsNoLongerAlive) {
    auto copy = Material::Create(asset);
    // The reference is still held here; after the tick it tests false, so holders can detect the
    // destruction.
    Destroy(copy);
    Tick();
    EXPECT_FALSE(copy);
}

TEST_F(RenderMaterialTest, GlobalsAreSharedAndResetWithEachEngine) {
    Shader::SetGlobalVector("_WindDirection", Vector4(1, 0, 0, 0));
    Shader::SetGlobalFloat(Shader::PropertyToID("_WindSpeed"), 2.0f);
    EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_WindDirection")), Vector4(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_WindSpeed"), 2.0f);
}

// Reads a global that the previous test sets. It gets zero even when both run in one process,
// because a new fixture resets the globals.
TEST_F(RenderMaterialTest, GlobalsStartEmpty) {
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_WindSpeed"), 0.0f);
}

class RenderRendererTest : public RenderMaterialTest {
protected:
    Ref<Renderer> renderer = MakeComponent<Renderer>("Prop");
    Ref<Renderer> neighbour = MakeComponent<Renderer>("Neighbour");
    void SetUp() override {
        // Both renderers point at the same asset, which lets the tests see whether a change made
        // through one leaks to the other.
        renderer->SetSharedMaterial(asset);
        neighbour->SetSharedMaterial(asset);
    }
};

TEST_F(RenderRendererTest, MaterialIsInstancedOnFirstAccessOnly) {
    // The first access clones the asset and puts the clone in the slot, so sharedMaterial()
    // returns it from then on. A second access finds an instance already there and makes no other.
    auto instance = renderer->material();
    EXPECT_NE(instance, asset);
    EXPECT_EQ(instance->name(), "Lit (Instance)");
    EXPECT_EQ(renderer->sharedMaterial(), instance);
    EXPECT_EQ(renderer->material(), instance);
    EXPECT_EQ(renderer->InstancedMaterialCount(), 1);

    instance->SetFloat("_Dissolve", 1.0f);
    // The asset still shows the shader default of 0.25, so the write went to the instance alone.
    EXPECT_FLOAT_EQ(asset->GetFloat("_Dissolve"), 0.25f);
    EXPECT_EQ(neighbour->sharedMaterial(), asset);
}

TEST_F(RenderRendererTest, MaterialsInstancesEverySlotOnce) {
    auto second = Material::Create(shader);
    renderer->SetSharedMaterials({asset, second});
    auto instances = renderer->materials();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_NE(instances[0], asset);
    EXPECT_NE(instances[1], second);
    // The second call returns the same instances, and material() agrees with slot 0, so the two
    // accessors share their bookkeeping.
    EXPECT_EQ(renderer->materials(), instances);
    EXPECT_EQ(renderer->material(), instances[0]);
}

TEST_F(RenderRendererTest, AnAssignedMaterialIsUsedAsItIs) {
    auto shared = renderer->material();
    // An explicitly assigned material is not cloned on access, even though it is another
    // renderer's instance. Assigning through SetSharedMaterial brings cloning on access back.
    neighbour->SetMaterial(shared);
    EXPECT_EQ(neighbour->material(), shared);
    neighbour->SetSharedMaterial(asset);
    EXPECT_NE(neighbour->material(), asset);
}

TEST_F(RenderRendererTest, AnInstantiatedCopyMakesItsOwnInstance) {
    auto original = renderer->material();
    auto clone = Instantiate(renderer);
    // The clone begins by sharing the original's instance, but does not count it as its own, so
    // its first material() call makes a new one.
    EXPECT_EQ(clone->sharedMaterial(), original);
    EXPECT_NE(clone->material(), original);
}

TEST_F(RenderRendererTest, EmptyRendererHasNoMaterial) {
    auto bare = MakeComponent<Renderer>("Bare");
    // With no material in any slot there is nothing to clone, and the result is an empty
    // reference.
    EXPECT_FALSE(bare->material());
    EXPECT_TRUE(bare->materials().empty());
}

TEST_F(RenderRendererTest, WorldBoundsFollowTheTransform) {
    renderer->SetLocalBounds(Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2)));
    renderer->transform()->SetPosition(Vector3(10, 0, 0));
    renderer->transform()->SetLocalScale(Vector3(2, 1, 1));
    renderer->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // Scale applies before rotation: extents (1, 1, 1) become (2, 1, 1), and the 90 degree yaw
    // swaps x and z to give (1, 1, 2). The centre (0, 1, 0) lies on the turning axis, so it only
    // moves by the position, to (10, 1, 0).
    const Bounds world = renderer->bounds();
    EXPECT_NEAR(world.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(world.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.extents.z, 2.0f, 1e-5f);
    EXPECT_EQ(renderer->localBounds().center, Vector3(0, 1, 0));
}

TEST_F(RenderRendererTest, EnabledFlagRunsTheLifecycle) {
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->enabled());
    // Visibility follows the enabled flag at once, with no tick between the change and the check.
    EXPECT_FALSE(renderer->isVisible());
    renderer->SetEnabled(true);
    EXPECT_TRUE(renderer->isVisible());
}

}  // namespace
}  // namespace corvane::platform
