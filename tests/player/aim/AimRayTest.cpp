/*
 * Points two casters at one box through a shared ray source and a shared mask asset, then changes
 * the mask in the asset alone. Both miss while the mask leaves out the box's layer and both hit
 * straight after the change, because a caster keeps a reference to the asset and reads the mask
 * anew for each cast.
 */
#include "player/aim/IRaySource.h"

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "player/aim/LayerMaskAsset.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// This is a layer index, so a mask needs it as a shifted bit: 1 << 8 is 256.
constexpr int kPropLayer = 8;

// An aim ray along the object's forward axis.
class ForwardRay : public Behaviour, public IRaySource {
public:
    Ray GetRay() const override { return Ray(transform()->position(), transform()->forward()); }
};

// An aiming component as the player's have them: its own length, the shared asset's layers.
class Caster : public Behaviour {
public:
    Ref<LayerMaskAsset> layers;
    Ref<IRaySource> source;

    // Both references have to be set before the first call. The reach of 10 m covers the box at 5
    // m, so the mask alone decides the result.
    bool Hits() const { return Physics::Raycast(source->GetRay(), 10.0f, layers->mask); }
};

class AimRayTest : public EngineFixture {};

TEST_F(AimRayTest, CastersSharingAMaskAssetFollowAChangeOfItsMaskAtOnce) {
    auto prop = MakeObject("Prop");
    prop->SetLayer(kPropLayer);
    prop->transform()->SetPosition({0, 0, 5});
    prop->AddComponent<BoxCollider>();
    auto source = MakeComponent<ForwardRay>("Eye");
    auto mask = ScriptableObject::CreateInstance<LayerMaskAsset>("Aim layers", LayerMask(1 << 0));
    auto grab = MakeComponent<Caster>("Grabber");
    auto hover = MakeComponent<Caster>("Hover");
    for (const auto& caster : {grab, hover}) {
        caster->layers = mask;
        caster->source = Ref<IRaySource>(source.Get());
    }

    EXPECT_FALSE(grab->Hits());
    EXPECT_FALSE(hover->Hits());

    // No caster is touched and no frame passes between this change and the checks.
    mask->mask = LayerMask(1 << kPropLayer);
    EXPECT_TRUE(grab->Hits());
    EXPECT_TRUE(hover->Hits());
}

}  // namespace
}  // namespace corvane::testing
