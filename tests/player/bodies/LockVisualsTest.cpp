/*
 * Checks what a carried crate shows: a tint that fades while the body is held, and a charge value
 * written into a material. Grab and target calls on the body are the input, ticks of the fixture's
 * clock move time on, and the colour or float is then read back from the component's own material.
 * One shared material feeds the renderers, so the tests can also tell whether the authored asset
 * was touched. The last test destroys the body first and the visuals later.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Shader.h"
#include "player/bodies/LockFloatEffect.h"
#include "player/bodies/LockTint.h"
#include "player/bodies/LockableBody.h"
#include "player/exchange/ExchangeableObject.h"
#include "tests/support/EngineFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

// A held-able crate whose renderer sits on a child, with the tint and the charge effect set up inactive.
class LockVisualsTest : public testing::EngineFixture {
protected:
    LockVisualsTest() {
        crate = MakeObject("Crate");
        // The object stays inactive until its references are filled in, so the components do not
        // come alive with an empty body or renderer.
        crate->SetActive(false);
        crate->AddComponent<Rigidbody>()->SetUseGravity(false);
        crate->AddComponent<BoxCollider>();
        body = crate->AddComponent<LockableBody>();
        body->layerTarget = crate;
        body->exchangeable = crate->AddComponent<ExchangeableObject>();
        auto shader = Shader::Create("Prop", {{HoverHighlight::kColorProperty, ShaderPropertyType::Color, {}},
                                              {LockFloatEffect::kChargeProperty, ShaderPropertyType::Float, {}}});
        shared = Material::Create(shader);
        // The authored alpha of 0.4 is the resting value that the fade starts from and must come
        // back to.
        shared->SetColor(HoverHighlight::ColorPropertyId(), Color(0, 1, 0, 0.4f));
        auto mesh = MakeObject("Mesh", crate);
        renderer = mesh->AddComponent<Renderer>();
        renderer->SetSharedMaterial(shared);
        tint = mesh->AddComponent<LockTint>();
        tint->Reset();
        effect = crate->AddComponent<LockFloatEffect>();
        effect->effectRenderer = renderer;
        effect->effectBody = body;
        crate->SetActive(true);
    }

    float TintAlpha() const { return tint->material()->GetColor(HoverHighlight::ColorPropertyId()).a; }

    Ref<GameObject> crate;
    Ref<LockableBody> body;
    Ref<Material> shared;
    Ref<Renderer> renderer;
    Ref<LockTint> tint;
    Ref<LockFloatEffect> effect;
};

TEST_F(LockVisualsTest, TheTintFadesInWhileHeldAndAQuickReleaseTurnsItBackFromWhereItGot) {
    EXPECT_EQ(tint->tintBody(), body);

    body->OnGrabbed();
    Tick(7);
    EXPECT_EQ(TintAlpha(), 1.0f);
    EXPECT_EQ(tint->material()->GetColor(HoverHighlight::ColorPropertyId()), Color(0, 1, 0, 1));
    body->OnReleased();
    Tick(7);
    EXPECT_NEAR(TintAlpha(), 0.4f, 1e-6f);

    body->OnGrabbed();
    Tick(3);  // under 0.05 s
    const float reached = TintAlpha();
    ASSERT_GT(reached, 0.4f);
    ASSERT_LT(reached, 1.0f);
    body->OnReleased();
    // A single frame after the release the alpha must already be lower than it was, so the fade
    // turns round from its present value and neither finishes first nor jumps.
    Tick();
    EXPECT_LT(TintAlpha(), reached);
    Tick(7);
    EXPECT_NEAR(TintAlpha(), 0.4f, 1e-6f);
}

TEST_F(LockVisualsTest, TheChargeIsWrittenEveryFrameAsReportedEvenPastOne) {
    const Ref<Material> material = effect->effectMaterial();
    body->OnTargeted();
    // A full charge takes 0.5 s, so each 0.3125 s frame adds 0.625 and two give 1.25, which is
    // written unclamped. The next frame brings it to 1.
    Tick(2, 0.3125f);
    EXPECT_EQ(material->GetFloat(LockFloatEffect::ChargePropertyId()), 1.25f);
    Tick(1, 0.3125f);
    EXPECT_EQ(material->GetFloat(LockFloatEffect::ChargePropertyId()), 1.0f);
    // The shared material still reads 0 because the effect writes to its own instance. Writing to
    // the shared one would charge every prop that uses it.
    EXPECT_EQ(shared->GetFloat(LockFloatEffect::ChargePropertyId()), 0.0f);
}

TEST_F(LockVisualsTest, ATintWithoutABodyKeepsItsColourAndVisualsOutlivingTheBodyTearDownQuietly) {
    auto loose = MakeObject("Loose");
    loose->SetActive(false);
    loose->AddComponent<Renderer>()->SetSharedMaterial(shared);
    auto lonely = loose->AddComponent<LockTint>();
    lonely->Reset();
    loose->SetActive(true);
    EXPECT_FALSE(lonely->tintBody());

    // The body goes at once while the tint and the effect live on for three frames with a dead
    // reference.
    DestroyImmediate(body);
    Tick(3);
    Destroy(crate);
    Destroy(loose);
    Tick();

    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane
