/*
 * Covers a visual effect's exposed properties, its playback record, and the two kinds of component
 * that attach to it. Binders push values into the effect when the engine ticks, while handlers
 * receive the output events it raises. The two small subclasses here keep their state public so a
 * test can redirect or inspect them.
 */
#include "platform/render/VisualEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/VFXOutputEventAbstractHandler.h"
#include "platform/render/VFXPropertyBinder.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

// Writes its object's position into a vector property while the property exists.
class PositionBinder : public VFXBinderBase {
public:
    ExposedProperty property = "TargetPosition";
    // This is the gate before UpdateBinding: it fails when the name is missing or has another
    // type, and the binder is then skipped for that tick.
    bool IsValid(VisualEffect& effect) override { return effect.HasVector3(property); }
    void UpdateBinding(VisualEffect& effect) override { effect.SetVector3(property, transform()->position()); }
};

class EventCounter : public VFXOutputEventAbstractHandler {
public:
    std::vector<float> sizes;
    bool canExecuteInEditor() const override { return true; }
    void OnVFXOutputEvent(const VFXEventAttribute& attributes) override {
        sizes.push_back(attributes.GetFloat(Shader::PropertyToID("size")));
    }
};

class RenderVisualEffectTest : public testing::EngineFixture {
protected:
    Ref<VisualEffectAsset> asset = VisualEffectAsset::Create(
        "Beam", {{"TargetPosition", VFXValueType::Vector3, {}}, {"Intensity", VFXValueType::Float, {2, 0, 0, 0}}});
    Ref<VisualEffect> effect = MakeComponent<VisualEffect>("Effect");
    // Runs before each test body, so the two declared properties already exist there; Intensity
    // starts at its declared 2.
    void SetUp() override { effect->SetVisualEffectAsset(asset); }
};

TEST_F(RenderVisualEffectTest, ExposedPropertiesByNameAndIdWithTypes) {
    EXPECT_TRUE(effect->HasVector3("TargetPosition"));
    EXPECT_FALSE(effect->HasFloat("TargetPosition"));
    EXPECT_FALSE(effect->HasVector3("Missing"));
    EXPECT_FLOAT_EQ(effect->GetFloat("Intensity"), 2.0f);
    const ExposedProperty intensity = "Intensity";
    effect->SetFloat(intensity, 0.5f);
    EXPECT_FLOAT_EQ(effect->GetFloat(Shader::PropertyToID("Intensity")), 0.5f);
    // Dropping the override uncovers the asset's declared value again, so 0.5 goes back to 2.
    effect->ResetOverride(intensity);
    EXPECT_FLOAT_EQ(effect->GetFloat(intensity), 2.0f);
}

TEST_F(RenderVisualEffectTest, PlayStopAndEventsAreRecorded) {
    effect->Stop();
    effect->SendEvent("OnBurst");
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->history(), (std::vector<std::string>{"Stop", "OnBurst", "Play"}));
}

TEST_F(RenderVisualEffectTest, BindersUpdateOnlyWhileValidAndEnabled) {
    auto binderHost = effect->gameObject()->AddComponent<VFXPropertyBinder>();
    auto binder = binderHost->AddPropertyBinder<PositionBinder>();
    effect->transform()->SetPosition(Vector3(1, 2, 3));
    Tick();
    EXPECT_EQ(effect->GetVector3("TargetPosition"), Vector3(1, 2, 3));

    binder->property = "Missing";
    effect->transform()->SetPosition(Vector3(4, 5, 6));
    Tick();
    EXPECT_EQ(effect->GetVector3("Missing"), Vector3::zero());

    binder->property = "TargetPosition";
    binder->SetEnabled(false);
    // The object now stands at (4, 5, 6). Reading back (1, 2, 3) shows that neither the tick with
    // the missing name nor this one with the binder disabled wrote anything.
    Tick();
    EXPECT_EQ(effect->GetVector3("TargetPosition"), Vector3(1, 2, 3));
    EXPECT_EQ(binderHost->binderCount(), 0u);
}

TEST_F(RenderVisualEffectTest, OutputEventHandlersHearOnlyTheirEventWhileEnabled) {
    auto handler = effect->gameObject()->AddComponent<EventCounter>();
    handler->SetOutputEvent("OnSpark");
    VFXEventAttribute attributes;
    attributes.SetFloat(Shader::PropertyToID("size"), 0.25f);
    effect->RaiseOutputEvent("OnSpark", attributes);
    effect->RaiseOutputEvent("OnOther", attributes);
    handler->SetEnabled(false);
    effect->RaiseOutputEvent("OnSpark", attributes);
    // Three events were raised; the second has another name and the third comes after the handler
    // was disabled, which leaves one size.
    EXPECT_EQ(handler->sizes, (std::vector<float>{0.25f}));
}

}  // namespace
}  // namespace corvane::platform
