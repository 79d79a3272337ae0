/*
 * Checks how a box-shaped volume turns a world point into a tint strength from 0 to 1, and how a
 * receiver paints that strength onto an overlay image. The fixture places one tagged volume at x =
 * 10; tests either ask it for a falloff directly or hand its inner box to a receiver. An exit
 * clears the tint at once, but the next frame writes it again while that volume is still the
 * current one. Only the last test lets the physics step deliver the enter and exit calls.
 */
#include "presentation/effects/FadeVolume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "foundation/tags/Tag.h"
#include "foundation/tags/TagSet.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "presentation/effects/FadeVolumeReceiver.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class FadeVolumeTest : public EngineFixture {
protected:
    FadeVolumeTest() {
        // MakeVolume reads volumeTag, so the tag has to exist before the first volume is built.
        volumeTag = ScriptableObject::CreateInstance<Tag>("Fade");
        volume = MakeVolume("Volume", {10.0f, 0.0f, 0.0f});
    }

    // Inner box of 1 by 1 by 1 centred on the object, outer box 3 by 7 by 3, at `position`.
    Ref<FadeVolume> MakeVolume(const std::string& name, const Vector3& position, bool tagged = true) {
        auto object = MakeObject(name);
        object->transform()->SetPosition(position);
        auto box = object->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(Vector3(1.0f, 1.0f, 1.0f));
        // The tag set, the collider and the FadeVolume share one object, because the receiver is
        // handed only the collider and has to find the other two from it.
        if (tagged) {
            object->AddComponent<TagSet>()->Add(volumeTag);
        }
        auto fade = object->AddComponent<FadeVolume>();
        fade->InnerBox = box;
        fade->Color = Color(0.2f, 0.4f, 0.6f, 1.0f);
        return fade;
    }

    Ref<FadeVolumeReceiver> MakeReceiver(const Vector3& position) {
        auto object = MakeObject("Receiver");
        object->transform()->SetPosition(position);
        auto receiver = object->AddComponent<FadeVolumeReceiver>();
        receiver->VolumeTag = volumeTag;
        receiver->Overlay = MakeComponent<Image>("Overlay");
        // Alpha starts at 0, so an overlay that was never tinted can be told from a tinted one.
        receiver->Overlay->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
        return receiver;
    }

    // `local` is a world-space offset from the volume's position; it matches the volume's own axes
    // only while the volume is unrotated.
    float Falloff(const Vector3& local) const { return volume->Falloff(Vector3(10.0f, 0.0f, 0.0f) + local); }

    Ref<Tag> volumeTag;
    Ref<FadeVolume> volume;
};

// Each axis gives (distance - inner half) / (outer half - inner half), clamped to 0..1, and the
// smallest of the three is the result. For (1, 2, -1) that is 0.5 / 1 on x and z and 1.5 / 3 on y,
// so 0.5 everywhere.
TEST_F(FadeVolumeTest, TheFalloffRisesFromTheInnerToTheOuterExtentAndTheSmallestAxisWins) {
    struct Case {
        Vector3 local;
        float expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f},    // centre
        {{5.0f, 0.0f, 0.0f}, 0.0f},    // beyond the outer box on x only
        {{5.0f, 9.0f, -5.0f}, 1.0f},   // beyond on all three axes
        {{1.0f, 2.0f, -1.0f}, 0.5f},   // halfway on every axis
        {{1.5f, 3.5f, 1.5f}, 1.0f},    // on the outer corner
        {{1.25f, 9.0f, 9.0f}, 0.75f},  // x decides
        {{0.5f, 3.5f, 1.5f}, 0.0f},    // on the inner face
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Falloff(c.local), c.expected) << c.local.x << ", " << c.local.y << ", " << c.local.z;
    }
}

TEST_F(FadeVolumeTest, TheFalloffFollowsTheVolumesTransformAndTheInnerBoxCentre) {
    volume->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    volume->InnerBox->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    // Local x now points along world -z; the outer box is centred one unit up.
    EXPECT_FLOAT_EQ(Falloff({0.0f, 1.0f + 9.0f, -1.0f}), 0.0f) << "local z is within the inner extent";
    // World (1, 3, -1) becomes local x = 1 and z = 1, with y = 3 - 1 = 2 from the moved centre, so
    // each axis gives 0.5.
    EXPECT_NEAR(Falloff({1.0f, 1.0f + 2.0f, -1.0f}), 0.5f, 1e-5f);
}

TEST_F(FadeVolumeTest, AnAxisWithoutASoftEdgeIsAHardEdgeAndNeverNaN) {
    // The outer x extent equals the inner one, is negative, or is zero, so there is no ramp to
    // divide by. A size of -2 is not read as 2, which would give 0.5 at x = 0.75 instead of 1.
    for (const Vector3 outer : {Vector3(1.0f, 7.0f, 3.0f), Vector3(-2.0f, 7.0f, 3.0f), Vector3(0.0f, 7.0f, 3.0f)}) {
        volume->OuterSize = outer;
        EXPECT_EQ(Falloff({0.25f, 9.0f, 9.0f}), 0.0f) << "within the inner half-extent on x";
        EXPECT_EQ(Falloff({0.5f, 9.0f, 9.0f}), 0.0f) << "on the inner face";
        EXPECT_EQ(Falloff({0.75f, 9.0f, 9.0f}), 1.0f) << "beyond it";
        // Here x is already 1, so y = (2 - 0.5) / 3 and z = (1 - 0.5) / 1 decide.
        EXPECT_FLOAT_EQ(Falloff({0.75f, 2.0f, 1.0f}), 0.5f) << "the other axes keep their soft edge";
    }
    // With both boxes shrunk to a point, the centre still counts as the inner face and anything
    // off it as beyond.
    volume->OuterSize = Vector3(0.0f, 0.0f, 0.0f);
    volume->InnerBox->SetSize(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Falloff({0.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(Falloff({0.1f, 0.1f, 0.1f}), 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(std::isnan(volume->Falloff(Vector3(nan, nan, nan))));
}

// A point that is not finite on some axis (a broken transform) gives no tint, whichever axis it is and
// wherever the other axes put it.
TEST_F(FadeVolumeTest, ANonFinitePointOnAnyAxisCountsAsOutside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, inf, -inf}) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // With the others at 0 the minimum would be 0 anyway; with them at 9 they give 1, so
            // only the bad axis can bring the result to 0. That holds for infinity too, although
            // it lies beyond the outer box.
            for (const float others : {0.0f, 9.0f}) {
                Vector3 local(others, others, others);
                local[axis] = bad;
                EXPECT_EQ(Falloff(local), 0.0f) << "axis " << axis << " is " << bad << ", the others " << others;
            }
        }
    }
}

TEST_F(FadeVolumeTest, TheReceiverTintsTheOverlayFromTheVolumeItEnteredUntilAnotherTaggedOne) {
    auto receiver = MakeReceiver({11.0f, 2.0f, 1.0f});  // halfway on every axis
    auto other = MakeVolume("Untagged", {0.0f, 0.0f, 0.0f}, false);
    receiver->OnVolumeEntered(*other->InnerBox);
    Tick();
    EXPECT_FALSE(receiver->CurrentVolume());
    EXPECT_EQ(receiver->Overlay->color().a, 0.0f);

    receiver->OnVolumeEntered(*volume->InnerBox);
    Tick();
    EXPECT_EQ(receiver->Overlay->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));

    receiver->OnVolumeExited(*other->InnerBox);
    EXPECT_EQ(receiver->Overlay->color().a, 0.5f) << "leaving another volume changes nothing";
    // An exit zeroes only the alpha and keeps the colour.
    receiver->OnVolumeExited(*volume->InnerBox);
    EXPECT_EQ(receiver->Overlay->color(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    Tick();
    EXPECT_EQ(receiver->Overlay->color().a, 0.5f) << "the volume stays current";

    receiver->transform()->SetPosition(Vector3(20.0f, 20.0f, 20.0f));
    Tick();
    EXPECT_EQ(receiver->Overlay->color().a, 1.0f) << "far beyond on every axis is a full tint";
}

TEST_F(FadeVolumeTest, TheOverlayIsLeftAloneWhileTheVolumeIsGoneOffOrWithoutAFadeVolume) {
    auto receiver = MakeReceiver({11.0f, 2.0f, 1.0f});
    receiver->OnVolumeEntered(*volume->InnerBox);
    Tick();
    // Opaque black is a marker: a tint written by the receiver would replace it.
    receiver->Overlay->SetColor(Color::black());
    volume->SetEnabled(false);
    Tick();
    EXPECT_EQ(receiver->Overlay->color(), Color::black());
    volume->SetEnabled(true);
    // The component is enabled again, so this covers the case where only its object is inactive.
    volume->gameObject()->SetActive(false);
    Tick();
    EXPECT_EQ(receiver->Overlay->color(), Color::black());
    volume->gameObject()->SetActive(true);

    auto bare = MakeObject("Tagged Without Volume");
    auto collider = bare->AddComponent<BoxCollider>();
    bare->AddComponent<TagSet>()->Add(volumeTag);
    // A tagged collider without a FadeVolume still replaces the current volume, with none.
    receiver->OnVolumeEntered(*collider);
    EXPECT_FALSE(receiver->CurrentVolume());
    receiver->OnVolumeExited(*collider);
    EXPECT_EQ(receiver->Overlay->color().a, 0.0f) << "no volume there equals no current volume";
    receiver->Overlay->SetColor(Color::black());
    Tick();
    EXPECT_EQ(receiver->Overlay->color(), Color::black());

    receiver->OnVolumeEntered(*volume->InnerBox);
    // The first tick carries out the destruction, so black is set again after it and the second
    // tick is the one that must leave it alone.
    Destroy(volume->gameObject());
    Tick();
    receiver->Overlay->SetColor(Color::black());
    Tick();
    EXPECT_EQ(receiver->Overlay->color(), Color::black());
}

TEST_F(FadeVolumeTest, TheTriggerCallbacksFeedTheReceiverAndACopyStartsWithoutAVolume) {
    // The inner box spans x from 9.5 to 10.5, so a sphere of radius 0.125 at 10.25 lies wholly
    // inside it.
    auto receiver = MakeReceiver({10.25f, 0.0f, 0.0f});
    receiver->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.125f);
    receiver->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Tick(4);
    ASSERT_EQ(receiver->CurrentVolume(), volume);
    // This is outside the trigger but halfway through the soft edge, so the exit's zero alpha is
    // overwritten with 0.5 by the frames that follow.
    receiver->transform()->SetPosition(Vector3(11.0f, 2.0f, 1.0f));
    Tick(4);
    EXPECT_EQ(receiver->CurrentVolume(), volume) << "leaving keeps the volume";
    EXPECT_EQ(receiver->Overlay->color().a, 0.5f);
    auto copy = Instantiate(receiver->gameObject())->GetComponent<FadeVolumeReceiver>();
    EXPECT_FALSE(copy->CurrentVolume());
}

}  // namespace
}  // namespace corvane::testing
