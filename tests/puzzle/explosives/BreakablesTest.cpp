/*
 * Tests what an explosion does to the things around it: the flash effect, the blast radius mesh,
 * breakable walls and their pieces, self-shattering props, a contact-based freezer and a prop with
 * delayed parts. A blast reaches a receiver, which breaks its pieces at once and switches its
 * output signal on after a countdown; each piece then fades and destroys itself. Much of the
 * behaviour depends on time, so the tests tick to just before and just after a limit. Some use
 * long 0.3 second frames to check that the first frame past the limit triggers the action.
 */
#include <gtest/gtest.h>

#include "foundation/tags/Tag.h"
#include "foundation/tags/TagSet.h"
#include "platform/core/Debug.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundTestView.h"
#include "puzzle/explosives/BlastRadiusMesh.h"
#include "puzzle/explosives/BlastShatterReceiver.h"
#include "puzzle/explosives/DelayedEnableExchangeable.h"
#include "puzzle/explosives/ExplosionEffect.h"
#include "puzzle/explosives/Shatter.h"
#include "puzzle/explosives/ShatterPiece.h"
#include "puzzle/explosives/TaggedContactFreezer.h"
#include "puzzle/signals/SignalSource.h"
#include "tests/puzzle/explosives/ExplosiveFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::LogType;
using platform::Ref;
using platform::Rigidbody;
using platform::Vector3;

class BreakablesTest : public ExplosiveFixture {
protected:
    static constexpr const char* kBlast = "Play_Blast";
    static constexpr const char* kShatter = "Play_Shatter";

    BreakablesTest() {
        platform::SoundBank::RegisterEvent(kBlast, 100);
        platform::SoundBank::RegisterEvent(kShatter, 100);
        // Pieces fade through these two shader properties, so the test shader declares both under
        // the names that ShatterPiece uses.
        fadeShader = platform::Shader::Create(
            "Piece", {{ShatterPiece::kFadeColourProperty, platform::ShaderPropertyType::Color, {1, 1, 1, 1}},
                      {ShatterPiece::kDissolveProperty, platform::ShaderPropertyType::Float, {}}});
        explosive = MakeExplosive("Explosive", Vector3(0, 0, 0), 4.0f);
        // A kinematic body keeps the explosive at the origin, so distances measured from it stay
        // fixed while the simulation runs.
        explosive->body->SetIsKinematic(true);
    }

    Ref<ShatterPiece> MakePiece(const Ref<GameObject>& parent, const Vector3& position, bool renderer = true) {
        auto object = MakeObject("Piece", parent);
        object->transform()->SetPosition(position);
        // The piece starts kinematic and hangs still until it is broken, which is what the later
        // checks on isKinematic rely on.
        object->AddComponent<Rigidbody>()->SetIsKinematic(true);
        object->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f, 0.3f, 0.3f));
        if (renderer) {
            object->AddComponent<platform::Renderer>()->SetSharedMaterial(platform::Material::Create(fadeShader));
        }
        return object->AddComponent<ShatterPiece>();
    }

    // A wall at (3, 0, 0) with two pieces under it and its output signal.
    Ref<BlastShatterReceiver> MakeBreakable() {
        auto object = MakeObject("Wall");
        // The wall stays inactive until its pieces, solid collider, output and sound are in place,
        // so the receiver finds its pieces with everything set.
        object->SetActive(false);
        object->transform()->SetPosition(Vector3(3, 0, 0));
        auto solid = object->AddComponent<BoxCollider>();
        MakePiece(object, Vector3(3, 0.5f, 0));
        MakePiece(object, Vector3(3, -0.5f, 0));
        auto receiver = object->AddComponent<BlastShatterReceiver>();
        receiver->SolidColliders = {solid};
        receiver->Output = MakeComponent<SignalSource>("Output");
        receiver->ShatterSound = platform::SoundEvent(kShatter);
        object->SetActive(true);
        return receiver;
    }

    Ref<platform::Shader> fadeShader;
    Ref<ExplosiveObject> explosive;
};

TEST_F(BreakablesTest, TheEffectCoversTheBlastSphereAndGoesSevenSecondsLater) {
    auto effectObject = MakeObject("Effect");
    effectObject->SetActive(false);
    auto effect = effectObject->AddComponent<ExplosionEffect>();
    effect->Explosive = explosive;
    effect->Prefab = GameObject::CreatePrefab("Flash");
    effect->BlastSound = platform::SoundEvent(kBlast);
    effectObject->SetActive(true);
    // The radius changes from 4 to 3 after the effect is enabled. The expected scale of 6 is twice
    // 3, so the effect must read the radius when the detonation happens.
    explosive->Radius = 3.0f;

    explosive->Detonating.Raise();
    auto instances = engine().FindObjectsOfType<platform::Transform>();
    Ref<GameObject> flash;
    for (const auto& t : instances) {
        // The instance is found by the start of its name, which allows for a suffix added when the
        // prefab is copied.
        if (t->gameObject()->name().starts_with("Flash")) {
            flash = t->gameObject();
        }
    }
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->transform()->localScale(), Vector3(6, 6, 6));
    EXPECT_EQ(platform::SoundTestView::PostedOn(flash).size(), 1u);
    Tick(23, 0.3f);  // 6.9 s
    EXPECT_TRUE(flash);
    // The 24th frame brings the total to 7.2 seconds, the first one past the limit of seven.
    Tick(1, 0.3f);
    EXPECT_FALSE(flash);

    effect->SetEnabled(false);
    EXPECT_EQ(explosive->Detonating.Count(), 0u);
    // The effect is enabled again before it is destroyed, so the second count shows that
    // destruction also removes the subscription.
    effect->SetEnabled(true);
    platform::Object::Destroy(effectObject);
    Tick();
    EXPECT_EQ(explosive->Detonating.Count(), 0u);
}

TEST_F(BreakablesTest, TheBlastFanReachesTheRadiusAndLiesLevelWhateverTheExplosivesRotation) {
    auto object = MakeObject("Fan", explosive->gameObject());
    object->SetActive(false);
    auto fan = object->AddComponent<BlastRadiusMesh>();
    fan->Filter = object->AddComponent<platform::MeshFilter>();
    fan->Explosive = explosive;
    fan->RayCount = 8;
    object->SetActive(true);
    // The fan is a child of the explosive, so this tilt would carry over to it unless the fan
    // resets its own world rotation.
    explosive->transform()->SetRotation(platform::Quaternion::Euler(30, 40, 0));
    Tick();
    EXPECT_EQ(fan->CastRadius(), 0.01f);
    // The extents are half sizes: the full radius of 4 along x and z, and no height at all.
    EXPECT_EQ(fan->FanMesh->bounds().extents, Vector3(4, 0, 4));
    EXPECT_EQ(object->transform()->rotation(), platform::Quaternion::identity());
}

TEST_F(BreakablesTest, ABlastBreaksThePiecesAtOnceAndSwitchesTheOutputOnAfterTheDelay) {
    auto breakable = MakeBreakable();
    EventRecorder<> shattered(breakable->Shattered);
    EventRecorder<bool> output(breakable->Output->StateChanged);
    ASSERT_EQ(breakable->Pieces().size(), 2u);
    // The pieces' colliders are off while the wall is whole, so that only the wall's solid
    // collider counts; the blast swaps the two.
    EXPECT_FALSE(breakable->Pieces()[0]->PieceCollider->enabled());
    Tick();

    explosive->StartExplosion();
    TickSeconds(0.3f);

    EXPECT_EQ(shattered.Count(), 1u);
    EXPECT_FALSE(breakable->SolidColliders[0]->enabled());
    for (const auto& piece : breakable->Pieces()) {
        EXPECT_FALSE(piece->PieceBody->isKinematic());
        EXPECT_TRUE(piece->PieceCollider->enabled());
        // The pieces shrink to three quarters of their size when they break.
        EXPECT_EQ(piece->transform()->localScale(), Vector3(0.75f, 0.75f, 0.75f));
    }
    EXPECT_EQ(platform::SoundTestView::PostedOn(breakable->gameObject()).size(), 1u);
    // After the 0.3 seconds above, three more frames end 1.2 seconds after StartExplosion with no
    // signal yet; the fourth ends at 1.5 and brings it.
    Tick(3, 0.3f);  // long frames: the signal waits for the first one past the delay
    EXPECT_EQ(output.Count(), 0u);
    Tick(1, 0.3f);
    EXPECT_EQ(output.Count(), 1u);
    EXPECT_FALSE(breakable->IsCountingDown());
    EXPECT_EQ(breakable->TimeLeft(), 0.0f);
}

TEST_F(BreakablesTest, ASecondBlastBreaksTheRemainingPiecesAgainWithoutASecondChange) {
    auto breakable = MakeBreakable();
    EventRecorder<bool> output(breakable->Output->StateChanged);
    breakable->OnBlast(*explosive);
    TickSeconds(1.5f);
    // One of the two pieces is destroyed before the second blast, so the receiver has to cope with
    // a piece that no longer exists.
    platform::Object::Destroy(breakable->Pieces()[0]->gameObject());
    Tick();
    breakable->OnBlast(*explosive);
    TickSeconds(1.5f);
    // The output is already on after the first countdown, so switching it on again changes nothing
    // and raises no second event.
    EXPECT_EQ(output.Count(), 1u);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

TEST_F(BreakablesTest, TheOriginOverrideMovesTheBlastButKeepsTheExplosivesRadius) {
    auto breakable = MakeBreakable();
    auto origin = MakeObject("Origin");
    // The override is straight above the wall at height 5. BlastPoint moves it three quarters of
    // the way towards the parent's height of 0, to 1.25, which is still above both pieces at 0.5
    // and -0.5.
    origin->transform()->SetPosition(Vector3(3, 5, 0));
    breakable->OriginOverride = origin->transform();
    breakable->Output = nullptr;
    breakable->OnBlast(*explosive);
    // Both pieces are under the override point: the push drives them down, away from it.
    TickSeconds(0.5f);
    for (const auto& piece : breakable->Pieces()) {
        EXPECT_LT(piece->PieceBody->velocity().y, 0.0f);
    }
    // The two waits add up to 1.1 seconds, enough for the countdown to end. The missing Output
    // matters only then, and appears as a logged exception, long after the pieces have broken.
    TickSeconds(0.6f);
    EXPECT_TRUE(log().Contains(LogType::Exception, ""));
}

TEST_F(BreakablesTest, ThePushComesFromThreeQuartersOfTheWayToTheParentsHeight) {
    auto parent = MakeObject("Parent");
    parent->transform()->SetPosition(Vector3(0, 2, 0));
    auto piece = MakePiece(parent, Vector3(1, 2, 0));
    // Only the height changes: from 0 towards the parent's 2, three quarters of the way is 1.5,
    // while x stays 5 and z stays 7.
    EXPECT_EQ(piece->BlastPoint(Vector3(5, 0, 7)), Vector3(5, 1.5f, 7));

    // A piece without a parent has no height to aim for, so breaking it raises an error.
    auto orphan = MakePiece({}, Vector3(0, 0, 0));
    EXPECT_THROW(orphan->Break(Vector3::zero(), 1.0f), platform::NullReferenceError);
}

TEST_F(BreakablesTest, ABrokenPieceFadesOutInSixSecondsOrFourWithoutTheColourOrFiveWithoutARenderer) {
    auto parent = MakeObject("Parent");
    struct Case {
        bool colour;
        bool renderer;
        float seconds;
    };
    // All three cases run in one scene, one after another, and each waits for its piece to be gone
    // before the next is made.
    for (const Case c : {Case{true, true, 6.0f}, Case{false, true, 4.0f}, Case{true, false, 5.0f}}) {
        auto piece = MakePiece(parent, Vector3(0, 0, 0), c.renderer);
        piece->FadeColour = c.colour;
        piece->Break(Vector3(0, -1, 0), 1.0f);
        // The object is held separately because this reference turns false once the object is
        // destroyed, which the checks below use. For the 6 second case they fall at 5.9 and 6.1
        // seconds.
        const Ref<GameObject> object = piece->gameObject();
        TickSeconds(c.seconds - 0.1f);
        EXPECT_TRUE(object) << c.seconds;
        TickSeconds(0.2f);
        EXPECT_FALSE(object) << c.seconds;
    }
}

TEST_F(BreakablesTest, APieceGoneBeforeItsFadeEndsLeavesNoRunningFade) {
    auto parent = MakeObject("Parent");
    auto piece = MakePiece(parent, Vector3(0, 0, 0));
    piece->Break(Vector3(0, -1, 0), 1.0f);
    // Breaking the piece twice makes sure that a fade started by the first break is not left
    // running beside the second.
    piece->Break(Vector3(0, -1, 0), 1.0f);
    Tick(2);
    platform::Object::Destroy(piece->gameObject());
    // Seven seconds is longer than the longest fade of 6, so any fade left behind would have run
    // to its end and touched the destroyed piece.
    TickSeconds(7.0f);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
    EXPECT_FALSE(log().Contains(LogType::Warning, ""));
}

TEST_F(BreakablesTest, AShatterBurstsItsPiecesWhenItStartsAndGoesTenSecondsLater) {
    auto object = MakeObject("Shatter");
    object->SetActive(false);
    // These pieces have no renderer and so vanish after about 5 seconds; their state has to be
    // checked right after the first tick, before the long wait.
    auto first = MakePiece(object, Vector3(0, 1, 0), false);
    auto second = MakePiece(object, Vector3(0, 2, 0), false);
    object->AddComponent<Shatter>()->ShatterSound = platform::SoundEvent(kShatter);
    object->SetActive(true);
    Tick();
    EXPECT_FALSE(first->PieceBody->isKinematic());
    EXPECT_TRUE(second->PieceCollider->enabled());
    EXPECT_EQ(platform::SoundTestView::PostedOn(object).size(), 1u);
    // The waits end 9.9 and 10.1 seconds after the start, one on each side of the ten second
    // limit.
    TickSeconds(9.9f);
    EXPECT_TRUE(object);
    TickSeconds(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(BreakablesTest, TheFreezerCountsTaggedContactsWithoutAFloor) {
    auto tag = platform::ScriptableObject::CreateInstance<Tag>("Floor");
    auto tagged = MakeWall(Vector3(0, -5, 0), Vector3(1, 1, 1));
    tagged->gameObject()->AddComponent<TagSet>()->tags = std::vector<Ref<Tag>>{tag};
    auto plain = MakeWall(Vector3(0, -9, 0), Vector3(1, 1, 1));
    auto freezer = MakeComponent<TaggedContactFreezer>("Freezer");
    freezer->ContactTag = tag;
    freezer->FrozenBody = freezer->gameObject()->AddComponent<Rigidbody>();
    // The collisions are built by hand and passed straight to the callbacks, so the count follows
    // exactly the calls below, not what the physics step would report.
    platform::Collision withTagged(tagged, Vector3::zero(), {});
    platform::Collision withPlain(plain, Vector3::zero(), {});
    auto frozen = [&] { return freezer->FrozenBody->freezeRotation(); };

    // The count goes 1, 2, then 1, and the body stays frozen while it is above zero. The untagged
    // exit is ignored, and the next tagged one brings it to 0 and releases the body.
    freezer->OnCollisionEnter(withTagged);
    freezer->OnCollisionEnter(withTagged);
    freezer->OnCollisionExit(withTagged);
    EXPECT_TRUE(frozen());
    freezer->OnCollisionExit(withPlain);
    EXPECT_TRUE(frozen());
    freezer->OnCollisionExit(withTagged);
    EXPECT_FALSE(frozen());
    freezer->OnCollisionExit(withTagged);
    EXPECT_EQ(freezer->ContactCount(), -1);
    // The count was -1, so this contact only brings it to 0 and the body stays free; it takes one
    // more, reaching 1, to freeze it.
    freezer->OnCollisionEnter(withTagged);
    EXPECT_FALSE(frozen());
    freezer->OnCollisionEnter(withTagged);
    EXPECT_TRUE(frozen());
}

TEST_F(BreakablesTest, TheDelayedExchangeableSwitchesItsPartsOnAfterItsDelay) {
    auto prop = MakeProp<DelayedEnableExchangeable>("Delayed", Vector3(0, 10, 0));
    auto behaviour = prop->gameObject()->AddComponent<RecordingBlastReceiver>();
    // Both parts are switched off before the first tick, so seeing them enabled later can only be
    // the work of the delay.
    behaviour->SetEnabled(false);
    auto collider = prop->bodyCollider;
    collider->SetEnabled(false);
    prop->DelayedBehaviour = behaviour;
    prop->DelayedCollider = collider;
    Tick();
    Tick(9, 0.3f);  // 2.7 s after the start
    EXPECT_FALSE(behaviour->enabled());
    // The tenth long frame brings the time to about 3.0 seconds, and both parts are switched on in
    // that same frame.
    Tick(1, 0.3f);
    EXPECT_TRUE(behaviour->enabled());
    EXPECT_TRUE(collider->enabled());
}

}  // namespace
}  // namespace corvane::testing
