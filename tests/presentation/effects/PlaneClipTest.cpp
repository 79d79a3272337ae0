/*
 * Checks a zone that gives each body entering it a child effect, which draws the body's mesh
 * clipped by the zone's plane. A collider added to the set makes the zone create an effect from
 * its prefab, and removing it takes one effect away again. Each frame an effect compares its
 * body's pivot with the plane and replays a delayed reveal when the side changes. The remaining
 * tests cover bodies, effects and zones that are destroyed or disabled in various orders.
 */
#include "presentation/effects/PlaneClipZone.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "player/exchange/ExchangeableCharacter.h"
#include "presentation/effects/PlaneClipEffect.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A body that is the player's kind of exchangeable without being exactly it.
class DerivedCharacter : public ExchangeableCharacter {};

class PlaneClipTest : public EngineFixture {
protected:
    PlaneClipTest() {
        auto prefab = GameObject::CreatePrefab("Clip Effect");
        auto filter = prefab->AddComponent<MeshFilter>();
        auto renderer = prefab->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(Material::Create(
            Shader::Create("Clip", {{PlaneClipEffect::kPlanePositionProperty, ShaderPropertyType::Vector},
                                    {PlaneClipEffect::kPlaneNormalProperty, ShaderPropertyType::Vector},
                                    {PlaneClipEffect::kSideProperty},
                                    {PlaneClipEffect::kRevealProperty}})));
        auto effect = prefab->AddComponent<PlaneClipEffect>();
        effect->ClipMeshFilter = filter;
        effect->ClipRenderer = renderer;
        effect->RevealDuration = 0.125f;
        effect->RevealDelay = 0.0625f;

        // The plane faces +z from the origin: bodies at negative z are behind it.
        auto zoneObject = MakeObject("Zone");
        // The zone stays inactive until its prefab and collider set are assigned, so it starts up
        // with both.
        zoneObject->SetActive(false);
        colliders = zoneObject->AddComponent<ColliderSet>();
        zone = zoneObject->AddComponent<PlaneClipZone>();
        zone->ClipEffectPrefab = prefab;
        zone->Colliders = colliders;
        zoneObject->SetActive(true);
    }

    // The collider sits on the same object as the exchangeable, which is where ColliderOf looks
    // for it; T selects the player's class or one derived from it.
    template <class T = ExchangeableObject>
    Ref<T> MakeBody(const std::string& name, const Vector3& position) {
        auto object = MakeObject(name);
        object->transform()->SetPosition(position);
        object->AddComponent<BoxCollider>();
        return object->AddComponent<T>();
    }
    static Collider& ColliderOf(const Ref<ExchangeableObject>& body) { return *body->GetComponent<BoxCollider>(); }
    static float Reveal(const Ref<PlaneClipEffect>& effect) {
        return effect->Material()->GetFloat(PlaneClipEffect::RevealPropertyId());
    }
    static float Side(const Ref<PlaneClipEffect>& effect) {
        return effect->Material()->GetFloat(PlaneClipEffect::SidePropertyId());
    }

    Ref<ColliderSet> colliders;
    Ref<PlaneClipZone> zone;
};

TEST_F(PlaneClipTest, AnEnteringBodyGetsAChildEffectWithThePlaneAndItsMeshAndLosesItWhenItLeaves) {
    auto body = MakeBody("Crate", {0.0f, 0.0f, 2.0f});
    body->effectMesh = Mesh::Create("Crate Mesh");
    colliders->Add(ColliderOf(body));
    ASSERT_EQ(zone->Effects().size(), 1u);
    const auto effect = zone->Effects()[0];
    EXPECT_EQ(effect->transform()->parent(), body->transform());
    EXPECT_EQ(effect->Target(), body);
    EXPECT_EQ(effect->ClipPlane(), zone->transform());
    EXPECT_EQ(effect->ClipMeshFilter->sharedMesh(), body->effectMesh);
    EXPECT_EQ(effect->Material()->GetVector(PlaneClipEffect::PlaneNormalPropertyId()), Vector4(0, 0, 1, 0));
    EXPECT_TRUE(log().Contains(LogType::Log, PlaneClipZone::kAddedText));

    colliders->Remove(ColliderOf(body));
    // The zone's list shrinks at once, while the effect object itself is only gone after the next
    // tick.
    EXPECT_TRUE(zone->Effects().empty());
    EXPECT_TRUE(log().Contains(LogType::Log, PlaneClipZone::kRemovedText));
    Tick();
    EXPECT_FALSE(effect);
}

TEST_F(PlaneClipTest, ABodyWithoutAnEffectMeshLeavesTheMeshUnsetAndThePlayerGetsNoEffect) {
    auto body = MakeBody("Barrel", {0.0f, 0.0f, 2.0f});
    colliders->Add(ColliderOf(body));
    EXPECT_FALSE(zone->Effects()[0]->ClipMeshFilter->sharedMesh());

    auto player = MakeBody<ExchangeableCharacter>("Player", {0.0f, 0.0f, 2.0f});
    colliders->Add(ColliderOf(player));
    EXPECT_EQ(zone->Effects().size(), 1u);
    // Removing the player must not take the barrel's effect in its place.
    colliders->Remove(ColliderOf(player));
    EXPECT_EQ(zone->Effects().size(), 1u);

    auto derived = MakeBody<DerivedCharacter>("Derived", {0.0f, 0.0f, 2.0f});
    colliders->Add(ColliderOf(derived));
    EXPECT_EQ(zone->Effects().size(), 2u) << "only the exact player class is left out";
}

TEST_F(PlaneClipTest, TheRevealReplaysAfterItsDelayWheneverThePivotCrossesThePlane) {
    auto body = MakeBody("Crate", {0.0f, 0.0f, 0.0f});  // on the plane counts as in front
    colliders->Add(ColliderOf(body));
    const auto effect = zone->Effects()[0];
    EXPECT_EQ(Reveal(effect), 0.0f);
    // Four frames are 0.0625 s, exactly the delay, so the reveal proper starts with the long
    // frame.
    Tick(4);  // the delay
    EXPECT_EQ(Side(effect), 0.0f);
    Tick(1, 0.25f);  // a long frame past the end
    EXPECT_EQ(Reveal(effect), 1.0f);

    // The pivot is now 0.5 behind the plane, so the side turns from 0 to 1 and the finished reveal
    // starts over, with its delay running again.
    body->transform()->SetPosition(Vector3(0.0f, 0.0f, -0.5f));
    Tick();
    EXPECT_EQ(Side(effect), 1.0f);
    EXPECT_EQ(effect->LastSide(), 1);
    EXPECT_EQ(Reveal(effect), 0.0f) << "restarted from 0";
    TickSeconds(0.0625f + 0.125f);
    EXPECT_EQ(Reveal(effect), 1.0f);
}

TEST_F(PlaneClipTest, ABodyEnteringBehindThePlaneReplaysAgainOnTheFirstFrame) {
    auto body = MakeBody("Crate", {0.0f, 0.0f, -1.0f});
    colliders->Add(ColliderOf(body));
    const auto effect = zone->Effects()[0];
    // Keeps hold of the reveal started on entry, so the test can see it killed and replaced once
    // the first frame finds the body behind the plane.
    const Tween first = effect->RevealTween();
    Tick();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(effect->RevealTween().IsActive());
    EXPECT_EQ(Side(effect), 1.0f);
}

TEST_F(PlaneClipTest, MovingTheZoneChangesTheSideTestButNotTheMaterialsPlane) {
    auto body = MakeBody("Crate", {0.0f, 0.0f, 1.0f});
    colliders->Add(ColliderOf(body));
    const auto effect = zone->Effects()[0];
    // The plane now passes through z = 2, so the body at z = 1 has a distance of 1 - 2 = -1 and
    // counts as behind. The material keeps the plane position it was given when the effect was
    // made.
    zone->transform()->SetPosition(Vector3(0.0f, 0.0f, 2.0f));
    Tick();
    EXPECT_EQ(Side(effect), 1.0f);
    EXPECT_EQ(effect->Material()->GetVector(PlaneClipEffect::PlanePositionPropertyId()), Vector4(0, 0, 0, 0));
}

TEST_F(PlaneClipTest, ADestroyedBodysEffectIsSkippedAndDroppedAndTheRemoveLogIsNullSafe) {
    auto doomed = MakeBody("Doomed", {0.0f, 0.0f, 1.0f});
    auto kept = MakeBody("Kept", {0.0f, 0.0f, 1.0f});
    colliders->Add(ColliderOf(doomed));
    colliders->Add(ColliderOf(kept));
    colliders->Add(ColliderOf(kept));  // twice in: two effects
    ASSERT_EQ(zone->Effects().size(), 3u);
    // Taken while the body is alive, since the component cannot be looked up once its object is
    // destroyed.
    const Ref<Collider> doomedCollider = doomed->GetComponent<BoxCollider>();
    Destroy(doomed->gameObject());
    Tick();
    // The effect was a child of the body and died with it, so the zone is told about a dead
    // collider while its own effect is gone too. Both of the other body's effects have to survive
    // this.
    zone->OnColliderRemoved(doomedCollider);  // reported dead after it went
    EXPECT_EQ(zone->Effects().size(), 2u) << "the dead effect was dropped";

    auto stranger = MakeBody("Stranger", {0.0f, 0.0f, 1.0f});
    colliders->Remove(ColliderOf(stranger));
    EXPECT_EQ(zone->Effects().size(), 2u);
    EXPECT_TRUE(log().Contains(LogType::Log, PlaneClipZone::kRemovedText)) << "a body without an effect";

    // One removal takes away one effect, even though both entries belong to the same body.
    colliders->Remove(ColliderOf(kept));
    ASSERT_EQ(zone->Effects().size(), 1u) << "the first of the two went";
    const auto left = zone->Effects()[0];
    // Disabling empties the list at once and destroys the effect that was left, which is gone
    // after the tick.
    zone->SetEnabled(false);
    EXPECT_TRUE(zone->Effects().empty());
    Tick();
    EXPECT_FALSE(left);
    EXPECT_EQ(log().Count(LogType::Exception), 0);

    zone->SetEnabled(true);
    colliders->Add(ColliderOf(kept));
    EXPECT_EQ(zone->Effects().size(), 1u) << "a re-enabled zone starts over";
    // Body and zone go in the same frame, so the zone shuts down while its last effect is being
    // destroyed along with the body.
    Destroy(kept->gameObject());
    Destroy(zone->gameObject());
    Tick();
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(PlaneClipTest, DisablingTheEffectKillsItsReveal) {
    auto body = MakeBody("Crate", {0.0f, 0.0f, 1.0f});
    colliders->Add(ColliderOf(body));
    const auto effect = zone->Effects()[0];
    effect->SetEnabled(false);
    EXPECT_FALSE(effect->RevealTween().IsActive());
    // Only z counts with this normal: (3 - 1) * 1 = 2, positive because the point lies on the side
    // the normal faces.
    EXPECT_EQ(PlaneClipEffect::SignedDistance(Vector3(1, 2, 3), Vector3(0, 0, 1), Vector3(0, 0, 1)), 2.0f);
}

}  // namespace
}  // namespace corvane::testing
