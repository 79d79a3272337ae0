/*
 * Passes colliders through a tagged zone and checks how a switch listening to that zone reacts. An
 * entering body that carries a state visual is shown and bound to the switch's target, and hidden
 * on leaving. The indicator and the two sounds instead follow the zone's on and off signal,
 * whether or not a visual is inside. Bodies enter and leave through direct calls on the collider
 * set of the zone's object, so no physics step is needed.
 */
#include "presentation/effects/VfxZoneSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tags/Tag.h"
#include "foundation/tags/TagSet.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/VFXPropertyBinder.h"
#include "platform/sound/SoundBank.h"
#include "player/colliders/ColliderSet.h"
#include "player/exchange/StateFlag.h"
#include "presentation/effects/PositionPropertyBinder.h"
#include "presentation/effects/VfxStateVisual.h"
#include "puzzle/signals/SignalTriggerZone.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class VfxZoneSwitchTest : public EngineFixture {
protected:
    VfxZoneSwitchTest() {
        SoundBank::RegisterEvent("Play_Zone_On", 100);
        SoundBank::RegisterEvent("Play_Zone_Off", 100);
        tag = ScriptableObject::CreateInstance<Tag>("Charged");
        auto zoneObject = MakeObject("Zone");
        // The zone's tags and the switch's references are set while their objects are inactive, so
        // both are complete when activated.
        zoneObject->SetActive(false);
        colliders = zoneObject->AddComponent<ColliderSet>();
        zone = zoneObject->AddComponent<SignalTriggerZone>();
        zone->tags = {tag};
        zoneObject->SetActive(true);

        auto switchObject = MakeObject("Switch");
        switchObject->SetActive(false);
        target = MakeObject("Socket")->transform();
        auto indicator = switchObject->AddComponent<MeshRenderer>();
        indicator->SetSharedMaterial(Material::Create(Shader::Create("Indicator", {{VfxStateVisual::kShownProperty}})));
        vfxSwitch = switchObject->AddComponent<VfxZoneSwitch>();
        vfxSwitch->Zone = zone;
        vfxSwitch->BindTarget = target;
        vfxSwitch->IndicatorRenderer = indicator;
        vfxSwitch->OnSound = SoundEvent("Play_Zone_On");
        vfxSwitch->OffSound = SoundEvent("Play_Zone_Off");
        switchObject->SetActive(true);
    }

    // A tagged collider, with a state visual when asked.
    Ref<BoxCollider> MakeBody(const std::string& name, bool withVisual) {
        auto object = MakeObject(name);
        object->SetActive(false);
        auto collider = object->AddComponent<BoxCollider>();
        object->AddComponent<TagSet>()->Add(tag);
        if (withVisual) {
            auto vfx = MakeObject(name + " Vfx", object);
            // The effect object starts inactive, so a test can tell a shown visual from one the
            // switch left alone.
            vfx->SetActive(false);
            vfx->AddComponent<VisualEffect>();
            vfx->AddComponent<VFXPropertyBinder>();
            auto renderer = object->AddComponent<MeshRenderer>();
            renderer->SetSharedMaterial(Material::Create(Shader::Create("Vfx", {{VfxStateVisual::kShownProperty}})));
            auto visual = object->AddComponent<VfxStateVisual>();
            visual->VfxObject = vfx;
            visual->StateSource = MakeComponent<StateFlag>(name + " Flag");
            visual->VfxRenderer = renderer;
        }
        object->SetActive(true);
        return collider;
    }
    static Ref<VfxStateVisual> VisualOf(const Ref<BoxCollider>& collider) {
        return collider->GetComponent<VfxStateVisual>();
    }
    float Indicator() const { return vfxSwitch->IndicatorMaterial()->GetFloat(VfxZoneSwitch::IndicatorPropertyId()); }

    Ref<Tag> tag;
    Ref<ColliderSet> colliders;
    Ref<SignalTriggerZone> zone;
    Ref<Transform> target;
    Ref<VfxZoneSwitch> vfxSwitch;
};

TEST_F(VfxZoneSwitchTest, AnEnteringVisualIsShownBoundToTheTargetAndHiddenWhenItLeaves) {
    auto body = MakeBody("Cell", true);
    colliders->Add(*body);
    const auto visual = VisualOf(body);
    EXPECT_TRUE(visual->VfxObject->activeSelf());
    EXPECT_EQ(visual->VfxMaterial()->GetFloat(VfxStateVisual::ShownPropertyId()), 1.0f);
    const auto binders = visual->VfxObject->GetComponent<VFXPropertyBinder>();
    ASSERT_EQ(binders->GetPropertyBinders<PositionPropertyBinder>().size(), 2u);
    // Index 1 is the binder for the target; the one before it in the pair serves the source.
    EXPECT_EQ(binders->GetPropertyBinders<PositionPropertyBinder>()[1]->Target, target);
    EXPECT_EQ(Indicator(), 1.0f);

    colliders->Add(*body);  // twice in: shown twice, two more binders
    EXPECT_EQ(binders->GetPropertyBinders<PositionPropertyBinder>().size(), 4u);

    // One removal hides the visual even though the collider was added twice; showing and hiding
    // are not counted against each other.
    colliders->Remove(*body);
    EXPECT_FALSE(visual->VfxObject->activeSelf());
    EXPECT_EQ(visual->VfxMaterial()->GetFloat(VfxStateVisual::ShownPropertyId()), 0.0f);
    colliders->Remove(*body);
    EXPECT_EQ(Indicator(), 0.0f);
    // Two entries and two exits give one sound each way, because the zone's signal changed only
    // with the first entry and the last exit.
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_Zone_On", "Play_Zone_Off"}));
}

TEST_F(VfxZoneSwitchTest, TheSignalSoundsAndSetsTheIndicatorWithoutAnyVisualInside) {
    auto plain = MakeBody("Plain", false);
    colliders->Add(*plain);
    EXPECT_EQ(Indicator(), 1.0f);
    // Turning the state off by hand, with the body still inside, proves that the indicator and the
    // off sound follow the signal and not the contents.
    zone->SetState(false);
    EXPECT_EQ(Indicator(), 0.0f);
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_Zone_On", "Play_Zone_Off"}));
}

TEST_F(VfxZoneSwitchTest, ADisabledSwitchIgnoresTheZoneAndADestroyedLeaverIsQuiet) {
    auto body = MakeBody("Cell", true);
    vfxSwitch->SetEnabled(false);
    colliders->Add(*body);
    EXPECT_FALSE(VisualOf(body)->VfxObject->activeSelf());
    EXPECT_TRUE(PostedEvents().empty());

    // The switch must be on again before the next body enters, or the departure would be ignored
    // and prove nothing.
    vfxSwitch->SetEnabled(true);
    auto doomed = MakeBody("Doomed", true);
    colliders->Add(*doomed);
    // The body is destroyed without being removed from the set, so the switch hears of the exit
    // only when its visual is already gone.
    Destroy(doomed->gameObject());
    Tick(4);  // the set's prune reports it gone
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
