/*
 * Fires shots by raising an exchanger's Fired event and inspects the beam, impact, ghost copy and
 * sounds that result. The fixture puts the effect on a rig with a muzzle child, and Init ties it
 * to the exchanger. Beams become further children of the rig, so tests count children to count
 * beams. A result without a hit takes its end from the aim, while a hit supplies its own point,
 * and a tag on the struck object replaces the impact with a ghost. The later tests follow ghosts
 * and beams through time until they are removed.
 */
#include "presentation/effects/ZapEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/tags/TagSet.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "player/exchanger/Exchanger.h"
#include "presentation/effects/GhostCopyEffect.h"
#include "tests/presentation/effects/LightningFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Lets a scene search find spawned impacts; the prefab that carries it is not found, as tests
// without impacts expect an empty list.
class ImpactMarker : public Behaviour {};

// Aims from its own object along its forward axis, so turning the rig turns the shot.
class ForwardAim : public Behaviour, public IRaySource {
public:
    Ray GetRay() const override { return Ray(transform()->position(), transform()->forward()); }
};

class ZapEffectTest : public LightningFixture {
protected:
    ZapEffectTest() {
        auto rig = MakeObject("Rig");
        rig->transform()->SetPosition({0, 1, 0});
        zap = rig->AddComponent<ZapEffect>();
        auto muzzle = MakeObject("Muzzle", rig);
        // The rig stands at (0, 1, 0), so the muzzle lies at (0.5, 1, 0) in the world, where beams
        // must start.
        muzzle->transform()->SetLocalPosition({0.5f, 0, 0});
        zap->BeamOrigin = muzzle->transform();
        zap->RaySource = Ref<IRaySource>(rig->AddComponent<ForwardAim>().Get());
        zap->BeamPrefab = beamPrefab;
        impactPrefab = GameObject::CreatePrefab("Impact");
        impactPrefab->AddComponent<ImpactMarker>();
        zap->ImpactPrefab = impactPrefab;
        zap->GhostTag = ScriptableObject::CreateInstance<Tag>("Ghost");
        zap->ZapSound = SoundEvent("Play_Zap");
        zap->ImpactSound = SoundEvent("Play_Impact");
        exchanger = MakeComponent<Exchanger>("Player");
        zap->Init(exchanger);
    }

    // Reports a hit six units straight ahead of the rig, with the surface facing back at it.
    ExchangeFireResult Shot(ExchangeFireKind kind, const Ref<Collider>& collider) {
        RaycastHit hit;
        hit.point = Vector3(0, 1, 6);
        hit.normal = Vector3(0, 0, -1);
        hit.distance = 6;
        hit.SetCollider(collider);
        return ExchangeFireResult{kind, hit};
    }
    int Beams() const { return zap->transform()->childCount() - 1; }  // the muzzle is the first child
    std::vector<Ref<ImpactMarker>> Impacts() { return engine().FindObjectsOfType<ImpactMarker>(); }
    Ref<FadingLightningBeam> LastFadingBeam() {
        // New beams are appended to the rig's children, so the last child belongs to the latest
        // shot.
        auto beam = zap->transform()->GetChild(zap->transform()->childCount() - 1);
        return beam->GetComponentInChildren<FadingLightningBeam>();
    }

    Ref<ZapEffect> zap;
    Ref<Exchanger> exchanger;
    Ref<GameObject> impactPrefab;
    Ref<BoxCollider> crate = MakeObject("Crate")->AddComponent<BoxCollider>();
};

TEST_F(ZapEffectTest, EachShotDrawsABeamFromTheMuzzleAndOnlyAnUnselectingHitEndsInAnImpact) {
    const struct {
        ExchangeFireKind kind;
        bool impact;
        // Value of the beam's flash in the very frame of the shot, before any tick.
        float flashAtOnce;
    } cases[] = {
        {ExchangeFireKind::None, true, 0.0f},
        {ExchangeFireKind::Selected, false, 0.0f},
        {ExchangeFireKind::Deselected, false, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SoundTestView::ClearPosts();
        const int before = Beams();
        // Beams and impacts of earlier cases are still there, so each case compares with its own
        // starting counts.
        const std::size_t impactsBefore = Impacts().size();
        exchanger->RaiseFired(Shot(c.kind, crate));
        EXPECT_EQ(Beams(), before + 1);
        auto beam = LastFadingBeam();
        EXPECT_EQ(beam->BeamLine->GetPosition(0), Vector3(0.5f, 1, 0));
        EXPECT_EQ(beam->Material()->GetFloat(LightningBeam::FlashPropertyId()), c.flashAtOnce);
        EXPECT_EQ(SoundTestView::PostedOn(zap->gameObject()), (std::vector<std::string>{"Play_Zap"}));
        auto impacts = Impacts();
        ASSERT_EQ(impacts.size(), impactsBefore + (c.impact ? 1 : 0));
        if (c.impact) {
            const auto& impact = impacts.back();
            EXPECT_EQ(impact->transform()->position(), Vector3(0, 1, 6));
            EXPECT_EQ(impact->transform()->forward(), Vector3(0, 0, -1));
            EXPECT_EQ(SoundTestView::PostedOn(impact->gameObject()), (std::vector<std::string>{"Play_Impact"}));
        }
    }
}

TEST_F(ZapEffectTest, AMissDrawsASelectingBeamAHundredUnitsAlongTheAimWithoutImpact) {
    // A yaw of 90 degrees turns the aim from +z to +x.
    zap->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    exchanger->RaiseFired(ExchangeFireResult{});
    EXPECT_EQ(Beams(), 1);
    EXPECT_TRUE(Impacts().empty());
    auto beam = LastFadingBeam();
    EXPECT_EQ(beam->Material()->GetFloat(LightningBeam::FlashPropertyId()), 0.0f);
    // The last point may lie between x = 97 and 99, near but not at the full hundred units.
    const Vector3 last = beam->BeamLine->GetPosition(beam->BeamLine->positionCount() - 1);
    EXPECT_NEAR(last.x, 98.0f, 1.0f) << "the beam heads along the rig's aim, +x after the turn";
    EXPECT_NEAR(last.y, 1.0f, 0.5f);
}

TEST_F(ZapEffectTest, AGhostTaggedHitShowsNoImpactAndAnUnknownKindFailsAfterTheBeam) {
    crate->gameObject()->AddComponent<TagSet>()->Add(zap->GhostTag);
    exchanger->RaiseFired(Shot(ExchangeFireKind::None, crate));
    EXPECT_TRUE(Impacts().empty());
    // The crate has the tag but no GhostCopyEffect, so the call returns true without a copy being
    // made.
    EXPECT_TRUE(zap->TrySpawnGhost(*Shot(ExchangeFireKind::None, crate).Hit));

    exchanger->RaiseFired(Shot(static_cast<ExchangeFireKind>(3), crate));  // the raise logs the failure
    EXPECT_TRUE(log().Contains(LogType::Exception, "ArgumentOutOfRangeException"));
    EXPECT_EQ(log().Entries().back().contextInstanceId, zap->GetInstanceID());
    // One beam per shot, the failing one included, so the beam is drawn before the kind is
    // rejected.
    EXPECT_EQ(Beams(), 2);
    EXPECT_TRUE(Impacts().empty());
}

TEST_F(ZapEffectTest, AGhostTaggedHitLeavesAGhostCopyOfTheMeshThatFadesInAfterTheEffectDelay) {
    SoundBank::RegisterEvent("Play_Ghost", 1);
    auto settings = ScriptableObject::CreateInstance<ExchangeEffectSettings>("Effects");
    settings->delay = 0.125f;
    auto ghostPrefab = GameObject::CreatePrefab("Ghost");
    ghostPrefab->transform()->SetLocalPosition({0, 0.5f, 0});
    ghostPrefab->AddComponent<MeshFilter>();
    ghostPrefab->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(
        Shader::Create("Ghost", {{GhostCopyEffect::kGhostProperty}, {GhostCopyEffect::kHitPointProperty}})));
    crate->transform()->SetPosition({0, 1, 6.5f});
    crate->gameObject()->AddComponent<TagSet>()->Add(zap->GhostTag);
    crate->gameObject()->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Create("Crate mesh"));
    auto ghost = crate->gameObject()->AddComponent<GhostCopyEffect>();
    ghost->TimingSettings = settings;
    ghost->GhostPrefab = ghostPrefab;
    ghost->GhostSound = SoundEvent("Play_Ghost");
    int spawned = 0;
    ghost->Spawned.Add(this, [&] { ++spawned; });

    exchanger->RaiseFired(Shot(ExchangeFireKind::None, crate));
    EXPECT_TRUE(Impacts().empty());
    EXPECT_EQ(spawned, 1);
    ASSERT_EQ(crate->transform()->childCount(), 1);
    auto copy = crate->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(0, 0.5f, 0)) << "the prefab's local pose";
    EXPECT_TRUE(copy->GetComponent<MeshFilter>()->sharedMesh() == crate->GetComponent<MeshFilter>()->mesh());
    auto material = copy->GetComponent<MeshRenderer>()->material();
    // The hit point is passed in world space: (0, 1, 6), not the (0, 0, -0.5) it would be relative
    // to the crate at (0, 1, 6.5).
    EXPECT_EQ(material->GetVector(GhostCopyEffect::HitPointPropertyId()), Vector4(0, 1, 6, 0));
    EXPECT_EQ(SoundTestView::PostedOn(copy), (std::vector<std::string>{"Play_Ghost"}));
    EXPECT_EQ(material->GetFloat(GhostCopyEffect::kGhostProperty), 0.0f);
    // Eight default frames have to stay within the 0.125 s delay; the 0.3 s frame after them
    // covers the rest of the delay and the whole fade.
    Tick(8);
    EXPECT_EQ(material->GetFloat(GhostCopyEffect::kGhostProperty), 0.0f) << "still inside the delay";
    Tick(1, 0.3f);
    EXPECT_EQ(material->GetFloat(GhostCopyEffect::kGhostProperty), 1.0f);
    TickSeconds(0.6f);
    EXPECT_EQ(crate->transform()->childCount(), 0) << "removed a second after the shot";
    // The handler captures a local by reference, so it must be gone before the test returns.
    ghost->Spawned.Remove(this);
}

TEST_F(ZapEffectTest, BeamsRemoveThemselvesAfterThreeSecondsAndTheEffectLetsGoOfTheToolWhenDestroyed) {
    exchanger->RaiseFired(Shot(ExchangeFireKind::Selected, crate));
    TickSeconds(2.9f);
    EXPECT_EQ(Beams(), 1);
    // 2.9 s plus 0.2 s passes the three seconds in one long frame.
    Tick(1, 0.2f);
    EXPECT_EQ(Beams(), 0);

    EXPECT_EQ(exchanger->Fired.Count(), 1u);
    DestroyImmediate(zap->gameObject());
    EXPECT_EQ(exchanger->Fired.Count(), 0u);
    // With no handler left, this raise must not reach the destroyed effect.
    exchanger->RaiseFired(Shot(ExchangeFireKind::Selected, crate));
}

}  // namespace
}  // namespace corvane::testing
