/*
 * Checks a shell laid over a box: it keeps a copy of the box's mesh and fades a material float
 * while switching particles and sounds. The fixture nests the shell under the box and the
 * particles under the shell, since the toggle finds these parts by itself on waking. After that,
 * the box's change event drives the mesh copy, and turning on or off drives the fade, the emission
 * and the posted sounds. Disabling ends both: the event is no longer followed and a running fade
 * is brought to its end.
 */
#include "presentation/effects/ParticleMaterialToggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ParticleMaterialToggleTest : public EngineFixture {
protected:
    ParticleMaterialToggleTest() {
        SoundBank::RegisterEvent("Play_Shell_On", 100);
        SoundBank::RegisterEvent("Play_Shell_Off", 100);
        auto boxObject = MakeObject("Box");
        parentFilter = boxObject->AddComponent<MeshFilter>();
        parentFilter->SetSharedMesh(TriangleMesh(1.0f));
        box = boxObject->AddComponent<BeveledBoxMesh>();

        auto shell = MakeObject("Shell", boxObject);
        // Kept inactive until the filter, renderer, particles and settings are in place, because
        // the toggle looks for its parts when it wakes.
        shell->SetActive(false);
        shell->AddComponent<MeshFilter>();
        auto renderer = shell->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(
            Material::Create(Shader::Create("Shell", {{ParticleMaterialToggle::kToggleProperty}})));
        auto sparks = MakeObject("Sparks", shell);
        particles = sparks->AddComponent<ParticleSystem>();
        // Without this the particles could start by themselves, and emission would no longer show
        // that TurnOn started them.
        particles->main().playOnAwake = false;
        toggle = shell->AddComponent<ParticleMaterialToggle>();
        toggle->ToggleDuration = 0.125f;
        toggle->OnSound = SoundEvent("Play_Shell_On");
        toggle->OffSound = SoundEvent("Play_Shell_Off");
        shell->SetActive(true);
    }

    // The size shows up as x in vertex 1, which is how the tests tell one parent mesh from the
    // next.
    static Ref<Mesh> TriangleMesh(float size) {
        auto mesh = Mesh::Create("Triangle");
        mesh->SetVertices({{0, 0, 0}, {size, 0, 0}, {0, size, 0}});
        mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        mesh->SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
        mesh->SetUV({{0, 0}, {1, 0}, {0, 1}});
        mesh->SetTriangles({0, 1, 2});
        return mesh;
    }
    float Amount() const {
        return toggle->ShellRenderer->material()->GetFloat(ParticleMaterialToggle::TogglePropertyId());
    }

    Ref<MeshFilter> parentFilter;
    Ref<BeveledBoxMesh> box;
    Ref<ParticleSystem> particles;
    Ref<ParticleMaterialToggle> toggle;
};

TEST_F(ParticleMaterialToggleTest, AwakeFindsItsPartsAndCopiesTheParentMeshAgainOnEveryBoxChange) {
    EXPECT_EQ(toggle->Particles, particles);
    EXPECT_EQ(toggle->ParentBox(), box);
    const Ref<Mesh> first = toggle->ShellFilter->sharedMesh();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first == parentFilter->sharedMesh()) << "a copy";
    EXPECT_EQ(first->vertices(), parentFilter->sharedMesh()->vertices());
    EXPECT_EQ(first->uv(), parentFilter->sharedMesh()->uv());
    EXPECT_EQ(first->subMeshCount(), 1);
    EXPECT_EQ(first->GetIndices(0), (std::vector<int>{0, 1, 2}));

    // Swapping the parent's mesh is not what triggers the copy; raising the box's change event is.
    parentFilter->SetSharedMesh(TriangleMesh(2.0f));
    box->Changed.Raise();
    const Ref<Mesh> second = toggle->ShellFilter->sharedMesh();
    EXPECT_FALSE(second == first);
    EXPECT_TRUE(first) << "the previous copy is left alive";
    EXPECT_EQ(second->vertices()[1], Vector3(2, 0, 0));

    toggle->SetEnabled(false);
    parentFilter->SetSharedMesh(TriangleMesh(3.0f));
    box->Changed.Raise();
    EXPECT_EQ(toggle->ShellFilter->sharedMesh(), second) << "not followed while disabled";
}

TEST_F(ParticleMaterialToggleTest, TurningOnAndOffFadesStartsOrStopsTheParticlesAndSounds) {
    toggle->TurnOn();
    EXPECT_TRUE(particles->isEmitting());
    // Half of the 0.125 s fade. The value is only checked to be above 0, so the easing stays open.
    TickSeconds(0.0625f);
    const float halfway = Amount();
    EXPECT_GT(halfway, 0.0f);
    // A restart from 0 would fall below the halfway value in the next frame. The second call also
    // posts its sound again, which is why the on event appears twice in the list at the end.
    toggle->TurnOn();  // restarts from the current value
    Tick();
    EXPECT_GE(Amount(), halfway);
    Tick(1, 0.25f);  // a long frame past the end
    EXPECT_EQ(Amount(), 1.0f);

    toggle->TurnOff();
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_EQ(particles->lastStopBehavior(), ParticleSystemStopBehavior::StopEmitting);
    TickSeconds(0.125f);
    EXPECT_EQ(Amount(), 0.0f);
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_Shell_On", "Play_Shell_On", "Play_Shell_Off"}));
}

TEST_F(ParticleMaterialToggleTest, DisablingMidFadeCompletesItThenStopsAndPostsTheOffSound) {
    toggle->TurnOn();
    // Two frames are 0.03125 s, a quarter of the fade, so the 1 read after disabling can only come
    // from completing it.
    Tick(2);
    toggle->SetEnabled(false);
    EXPECT_EQ(Amount(), 1.0f);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_EQ(PostedEvents().back(), "Play_Shell_Off");
    // The handler has to be taken off the box's event, because the box lives on while the toggle
    // is disabled.
    EXPECT_FALSE(box->Changed.HasHandlers());
}

}  // namespace
}  // namespace corvane::testing
