/*
 * Checks three effects that turn progress into a visible value: a reveal that drives colour and
 * fade along a curve, a camera whose field of view follows a character's move, and a fader for one
 * material float. The curves used are linear, so the expected value at a given moment is simple
 * arithmetic. Besides the values on the way, the tests look at the edges: a disable in mid-fade,
 * frames longer than the fade, progress past the curve's end and a listener that has been
 * destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "presentation/effects/CurveRevealEffect.h"
#include "presentation/effects/ExchangeFovCurve.h"
#include "presentation/effects/MaterialFloatFader.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// The shader declares just the one property under test, and the material is set as the shared one;
// effects and tests then reach the renderer's instance through material().
Ref<MeshRenderer> MakeRenderer(const Ref<GameObject>& object, const char* property, ShaderPropertyType type) {
    auto renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Material::Create(Shader::Create("Effect", {{property, type}})));
    return renderer;
}

class CurveEffectsTest : public EngineFixture {};

TEST_F(CurveEffectsTest, ARevealTweensColourAndFadeAlongTheCurveAndADisableCompletesIt) {
    SoundBank::RegisterEvent("Play_Reveal", 100);
    auto object = MakeObject("Reveal");
    // The reveal starts by itself on the first frame after activation, so its fields are filled
    // while the object is inactive.
    object->SetActive(false);
    auto revealRenderer =
        MakeRenderer(MakeObject("Body", object), CurveRevealEffect::kColorProperty, ShaderPropertyType::Color);
    auto fadeRenderer =
        MakeRenderer(MakeObject("Glow", object), CurveRevealEffect::kFadeProperty, ShaderPropertyType::Float);
    auto particles = MakeObject("Dust", object)->AddComponent<ParticleSystem>();
    // With automatic play off, emitting particles can be credited to the reveal.
    particles->main().playOnAwake = false;
    auto reveal = object->AddComponent<CurveRevealEffect>();
    reveal->RevealRenderer = revealRenderer;
    reveal->FadeRenderer = fadeRenderer;
    reveal->Particles = particles;
    reveal->FromColor = Color(0, 0, 0, 0);
    reveal->ToColor = Color(1, 1, 1, 1);
    reveal->RevealDurationSeconds = 1.0f;
    reveal->RevealCurve = AnimationCurve::Linear(0, 0, 1, 1);
    reveal->RevealSound = SoundEvent("Play_Reveal");
    object->SetActive(true);
    Tick();  // the start reveals

    EXPECT_TRUE(particles->isEmitting());
    EXPECT_EQ(SoundTestView::Posts().back().eventName, "Play_Reveal");
    TickSeconds(0.5f);
    const float fade = fadeRenderer->material()->GetFloat(CurveRevealEffect::kFadeProperty);
    // Half of the one-second reveal on a linear curve. The tolerance of 0.05 allows for about
    // three frames of 1/64 s.
    EXPECT_NEAR(fade, 0.5f, 0.05f);
    // The colour runs from 0 to 1, so its red equals the curve's value, and the tight tolerance
    // shows that it moves in step with the fade.
    EXPECT_NEAR(revealRenderer->material()->GetColor(CurveRevealEffect::kColorProperty).r, fade, 1e-5f);

    // Half-way through, a disable jumps to the end values instead of leaving the renderers partly
    // revealed.
    reveal->SetEnabled(false);
    EXPECT_EQ(fadeRenderer->material()->GetFloat(CurveRevealEffect::kFadeProperty), 1.0f);
    EXPECT_EQ(revealRenderer->material()->GetColor(CurveRevealEffect::kColorProperty), Color(1, 1, 1, 1));
}

TEST_F(CurveEffectsTest, TheFieldOfViewFollowsTheCurveDuringAMoveAndStaysAtItsLastStep) {
    auto camera = MakeComponent<CinemachineVirtualCamera>("Virtual Camera");
    camera->lens().FieldOfView = 60.0f;
    auto early = MakeObject("Early Fov");
    early->SetActive(false);
    auto earlyCurve = early->AddComponent<ExchangeFovCurve>();
    earlyCurve->VirtualCamera = camera;
    // The steep curve makes a late binding obvious: if this one found the player after all, the
    // first step would add 20 degrees instead of 4.
    earlyCurve->FovCurve = AnimationCurve::Linear(0, 0, 1, 100);
    early->SetActive(true);
    Tick();  // starts before the player exists
    EXPECT_FALSE(earlyCurve->Character());

    auto playerObject = MakeObject("Player");
    auto character = playerObject->AddComponent<ExchangeableCharacter>();
    character->body = playerObject->AddComponent<Rigidbody>();
    character->body->SetIsKinematic(true);
    Time::SetFixedDeltaTime(1.0f / 64.0f);
    character->moveSpeed = 12.8f;  // one metre in 5/64 s: five physics steps
    // Made after the player, because the character is looked up at the start and, as the early one
    // shows, not searched for again. The current 60 degrees become the base.
    auto fov = MakeComponent<ExchangeFovCurve>("Fov");
    fov->VirtualCamera = camera;
    fov->FovCurve = AnimationCurve::Linear(0, 0, 1, 20);
    Tick();
    EXPECT_EQ(fov->Character(), character);
    EXPECT_EQ(fov->BaseFov(), 60.0f);

    std::vector<float> seen;
    // Subscribed after the effect has started, so by the time this handler runs the effect has
    // already set the field of view for the same step.
    auto watch = character->MoveProgress.Subscribe([&](float) { seen.push_back(camera->lens().FieldOfView); });
    character->StartCoroutine(character->MoveTo(Vector3(0, 0, 1)));
    Tick(1, 0.25f);  // one long frame holds every step of the move
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // 20 degrees over five steps are 4 per step: 64, 68, 72, 76 and 80.
        EXPECT_NEAR(seen[i], 60.0f + 4.0f * static_cast<float>(i + 1), 0.01f) << "step " << i;
    }
    EXPECT_NEAR(camera->lens().FieldOfView, 80.0f, 0.01f) << "stays at the last step";

    fov->OnProgress(1.5f);  // past the curve's end its own behaviour applies
    // Taken from the curve itself, so the test does not prescribe how a curve continues past its
    // last key.
    const float past = 60.0f + fov->FovCurve.Evaluate(1.5f);
    EXPECT_NEAR(camera->lens().FieldOfView, past, 1e-4f);
    Destroy(fov->gameObject());
    // Destroy takes effect at the end of the frame, so a frame has to pass before the handler is
    // gone.
    Tick();
    // A listener still attached would put the field of view back to its base of 60, so an
    // unchanged value proves that none is.
    character->MoveProgress.Raise(0.0f);
    EXPECT_NEAR(camera->lens().FieldOfView, past, 1e-4f) << "the destroyed one has let go; the early one never held";
}

TEST_F(CurveEffectsTest, AMaterialFaderStepFadesItsOwnMaterialForwardAndBack) {
    auto object = MakeObject("Fader");
    object->SetActive(false);
    auto renderer = MakeRenderer(object, MaterialFloatFader::kFadeProperty, ShaderPropertyType::Float);
    // A non-zero start value shows that activation resets the float: afterwards both the fader's
    // material and the one reported as shared read 0.
    renderer->sharedMaterial()->SetFloat(MaterialFloatFader::kFadeProperty, 0.75f);
    auto fader = object->AddComponent<MaterialFloatFader>();
    SoundBank::RegisterEvent("Play_Fade", 100);
    fader->openSound = SoundEvent("Play_Fade");
    fader->closeSound = SoundEvent("Play_Fade");
    fader->FaderDuration = 0.25f;
    // Closing runs at double speed, so the 0.25 s fade takes 0.125 s on the way back.
    fader->closeTimeScale = 2.0f;
    object->SetActive(true);

    // No renderer was assigned, so the fader has taken the one on its own object.
    EXPECT_EQ(fader->FaderRenderer, renderer);
    EXPECT_EQ(renderer->material(), fader->FaderMaterial());
    EXPECT_EQ(fader->FaderMaterial()->GetFloat(MaterialFloatFader::FadePropertyId()), 0.0f);
    EXPECT_EQ(renderer->sharedMaterial()->GetFloat(MaterialFloatFader::kFadeProperty), 0.0f);
    EXPECT_FLOAT_EQ(fader->Duration(), 0.25f);

    fader->Receive(true);
    Tick(1, 0.5f);  // a long frame past the end
    EXPECT_EQ(fader->FaderMaterial()->GetFloat(MaterialFloatFader::FadePropertyId()), 1.0f);
    fader->Receive(false);
    // Half of the 0.125 s closing time, so the value must lie strictly between the ends.
    TickSeconds(0.0625f);
    const float back = fader->FaderMaterial()->GetFloat(MaterialFloatFader::FadePropertyId());
    EXPECT_GT(back, 0.0f);
    EXPECT_LT(back, 1.0f);
    // 0.1875 s have now passed since the close began. At normal speed the fade would still be
    // running, so the 0 also confirms the time scale.
    TickSeconds(0.125f);
    EXPECT_EQ(fader->FaderMaterial()->GetFloat(MaterialFloatFader::FadePropertyId()), 0.0f);

    fader->FaderMaterial()->SetFloat(MaterialFloatFader::FadePropertyId(), 0.5f);
    // Reset acts at once: no frame passes between the call and the check.
    fader->Reset();
    EXPECT_EQ(fader->FaderMaterial()->GetFloat(MaterialFloatFader::FadePropertyId()), 0.0f);
}

// The first signal builds the fade, which starts from 0 at once whatever the float held before.
TEST_F(CurveEffectsTest, AMaterialFaderStartsItsFirstFadeFromZeroAtOnce) {
    auto object = MakeObject("Fader");
    MakeRenderer(object, MaterialFloatFader::kFadeProperty, ShaderPropertyType::Float);
    auto fader = object->AddComponent<MaterialFloatFader>();
    SoundBank::RegisterEvent("Play_Fade", 100);
    fader->openSound = SoundEvent("Play_Fade");
    fader->closeSound = SoundEvent("Play_Fade");
    fader->FaderDuration = 0.25f;
    const auto fade = [&fader] { return fader->FaderMaterial()->GetFloat(MaterialFloatFader::FadePropertyId()); };
    // Written after the fader woke, so the waking reset cannot be what removes it.
    fader->FaderMaterial()->SetFloat(MaterialFloatFader::FadePropertyId(), 0.5f);

    fader->Receive(true);
    EXPECT_EQ(fade(), 0.0f) << "at once, before any update";
    TickSeconds(0.5f);
    EXPECT_EQ(fade(), 1.0f);
    fader->Receive(false);
    TickSeconds(0.5f);
    EXPECT_EQ(fade(), 0.0f) << "back to the start, not to the 0.5 it held";
}

}  // namespace
}  // namespace corvane::testing
