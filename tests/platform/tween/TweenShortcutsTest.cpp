/*
 * Runs the tween helpers for materials, canvas groups, UI graphics and rigid bodies on real
 * objects built in each test. A test starts tweens, advances the engine with Tick in frames of
 * 1/64 s, and reads the object's own property back. Most tweens last one second and are linear, so
 * 32 frames land on the exact midpoint. The remaining checks cover helpers that can give no tween,
 * targets destroyed while bound, and values that must show before the first update.
 */
#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Shader.h"
#include "platform/tween/MaterialTweens.h"
#include "platform/tween/RigidbodyTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class TweenShortcutsTest : public TweenFixture {
protected:
    // The property types differ because each helper needs its own. _Tint starts white while the
    // other two start at zero, so the midpoints expected below depend on these defaults.
    Ref<Material> MakeMaterial() {
        auto shader = Shader::Create("Fx", {{"_Fade", ShaderPropertyType::Float, {}},
                                            {"_Tint", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                            {"_Plane", ShaderPropertyType::Vector, {}}});
        return Material::Create(shader);
    }
};

TEST_F(TweenShortcutsTest, MaterialPropertiesByIdAndByName) {
    auto material = MakeMaterial();
    // The fade is looked up by id and the others by name, so both ways of naming a property are
    // covered.
    TweenFloat(material, 1.0f, Shader::PropertyToID("_Fade"), 1.0f).SetEase(Ease::Linear);
    TweenColor(material, Color(0.0f, 0.0f, 0.0f, 0.0f), "_Tint", 1.0f).SetEase(Ease::Linear);
    TweenVector(material, Vector4(2.0f, 4.0f, 0.0f, 0.0f), "_Plane", 1.0f).SetEase(Ease::Linear);
    Tick(32);
    EXPECT_FLOAT_EQ(material->GetFloat("_Fade"), 0.5f);
    EXPECT_EQ(material->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(material->GetVector("_Plane"), Vector4(1.0f, 2.0f, 0.0f, 0.0f));
}

TEST_F(TweenShortcutsTest, AMaterialLackingThePropertyGivesNoTween) {
    auto material = MakeMaterial();
    EXPECT_TRUE(TweenFloat(material, 1.0f, "_Missing", 1.0f).IsEmpty());
    EXPECT_TRUE(TweenColor(material, Color::red(), Shader::PropertyToID("_Missing"), 1.0f).IsEmpty());
    EXPECT_TRUE(TweenVector(material, Vector4(), "_Missing", 1.0f).IsEmpty());
    // A missing property is no error here: the handle is empty and nothing is logged.
    EXPECT_TRUE(log().Entries().empty());

    auto fade = TweenFloat(material, 1.0f, "_Fade", 1.0f);
    // The tween already exists when its material goes, so the loss is noticed in the next update,
    // which ends the tween with a warning.
    DestroyImmediate(material);
    Tick();
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(log().Contains(LogType::Warning, "Fx (Material) is missing or destroyed"));
}

TEST_F(TweenShortcutsTest, CanvasGroupAndGraphicFades) {
    auto group = MakeComponent<CanvasGroup>("Cover");
    TweenFade(group, 0.0f, 1.0f).From(1.0f).SetEase(Ease::Linear);
    group->SetAlpha(0.2f);  // the from-value was applied at once; the tween starts from it all the same
    auto image = MakeComponent<Image>("Image");
    image->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    TweenFade(image, 0.5f, 1.0f).SetEase(Ease::Linear);
    Tick(32);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    // Only alpha moves, from 1 towards 0.5, so half way gives 0.75 and the red stays as set.
    EXPECT_EQ(image->color(), Color(1.0f, 0.0f, 0.0f, 0.75f));
}

TEST_F(TweenShortcutsTest, GraphicColourWithACurveEaseAndNoDuration) {
    auto image = MakeComponent<Image>("Image");
    image->SetColor(Color::black());
    // The curve peaks at half time, so frame 32 shows the full end colour.
    const AnimationCurve pulse = {Keyframe(0.0f, 0.0f), Keyframe(0.5f, 1.0f), Keyframe(1.0f, 0.0f)};
    auto pulsing = TweenColor(image, Color::white(), 1.0f).SetEase(pulse);
    auto instant = MakeComponent<Image>("Instant");
    TweenColor(instant, Color::blue(), 0.0f).SetEase(pulse);
    EXPECT_EQ(instant->color(), Color::white());  // not before the kit's first update
    Tick(32);
    EXPECT_EQ(image->color(), Color::white());
    // With no duration the end colour is applied even though the same curve finishes at 0.
    EXPECT_EQ(instant->color(), Color::blue());
    Tick(32);
    EXPECT_EQ(image->color(), Color::black());  // the curve ends where it began
    EXPECT_FALSE(pulsing.IsActive());
}

TEST_F(TweenShortcutsTest, RigidbodyStartsAtOnceThenMovesAndTurnsInTheFixedStep) {
    // One fixed step per frame makes 32 ticks equal 32 steps, or 0.5 s of tween time.
    Time::SetFixedDeltaTime(1.0f / 64.0f);
    auto body = MakeComponent<Rigidbody>("Body");
    body->SetIsKinematic(true);
    body->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    TweenMove(body, Vector3(0.0f, 2.0f, 0.0f), 1.0f)
        .From(Vector3::zero())
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    TweenRotate(body, Vector3(0.0f, 90.0f, 0.0f), 1.0f)
        .From(Quaternion::Euler(0.0f, 30.0f, 0.0f))
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    // From has already replaced the position of 5 before any tick, and the transform shows it too.
    EXPECT_EQ(body->transform()->position(), Vector3::zero());
    EXPECT_EQ(body->rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Tick(32);
    EXPECT_EQ(body->position(), Vector3(0.0f, 1.0f, 0.0f));
    // Half way from 30 to 90 degrees about y is 60.
    EXPECT_EQ(body->rotation(), Quaternion::Euler(0.0f, 60.0f, 0.0f));
    Tick(32);
    EXPECT_EQ(body->transform()->position(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(body->rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
}

}  // namespace
}  // namespace corvane::testing
