/*
 * Puts two position binders on one visual effect and checks what a tick writes into the effect's
 * properties. One binder names a property that the effect's asset declares, the other keeps its
 * default name, which the asset lacks. Destroying the target halfway shows what the first binder
 * leaves behind.
 */
#include "presentation/effects/PositionPropertyBinder.h"

#include <gtest/gtest.h>

#include "platform/render/VFXPropertyBinder.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class PositionPropertyBinderTest : public EngineFixture {};

TEST_F(PositionPropertyBinderTest, WritesTheTargetsPositionWhileTheTargetLivesAndTheEffectHasTheProperty) {
    auto effect = MakeComponent<VisualEffect>("Effect");
    effect->SetVisualEffectAsset(VisualEffectAsset::Create("Glow", {{"Anchor", VFXValueType::Vector3, {}}}));
    auto binders = effect->gameObject()->AddComponent<VFXPropertyBinder>();
    auto bound = binders->AddPropertyBinder<PositionPropertyBinder>();
    auto unknown = binders->AddPropertyBinder<PositionPropertyBinder>();
    auto target = MakeObject("Hand");
    target->transform()->SetPosition({1, 2, 3});
    bound->Property = "Anchor";
    bound->Target = target->transform();
    unknown->Target = target->transform();
    EXPECT_EQ(unknown->Property.name(), PositionPropertyBinder::kDefaultProperty);

    Tick();
    EXPECT_EQ(effect->GetVector3("Anchor"), Vector3(1, 2, 3));
    EXPECT_FALSE(unknown->IsValid(*effect));
    EXPECT_EQ(bound->ToString(), "Position : 'Anchor' -> Hand");

    DestroyImmediate(target);
    EXPECT_FALSE(bound->IsValid(*effect));
    // With its target gone the binder must skip the write, so the effect keeps (1, 2, 3) rather
    // than falling back to zero.
    Tick();
    EXPECT_EQ(effect->GetVector3("Anchor"), Vector3(1, 2, 3));
    EXPECT_EQ(bound->ToString(), "Position : 'Anchor' -> (null)");
}

}  // namespace
}  // namespace corvane::testing
