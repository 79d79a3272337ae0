// A copied effect starts without the original's run-time state: bindings, listeners, tweens.
#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "platform/render/Shader.h"
#include "platform/tween/Tweens.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchanger/Exchanger.h"
#include "presentation/effects/BlinkVisual.h"
#include "presentation/effects/BodyStateVisual.h"
#include "presentation/effects/FadingLightningBeam.h"
#include "presentation/effects/GhostCopyEffect.h"
#include "presentation/effects/ZapEffect.h"
#include "tests/support/CopyFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// The members are public because the row checks reach them through an EffectCopyTest reference,
// and protected members could not be accessed that way from the test's own derived class.
class EffectCopyTest : public CopyFixture {
public:
    // Objects outside the prefab, for its run-time state to point at.
    Ref<Exchanger> exchanger = MakeComponent<Exchanger>("Player");
    Ref<TrackedObjectSet> selection = MakeComponent<TrackedObjectSet>("Selection");
};

using Row = FreshStateRow<EffectCopyTest>;

// A tween that runs for a while, for a prefab to hold.
Tween RunningTween() {
    // The getter and setter touch nothing, so the tween can run without affecting an effect. No
    // frame passes in the test, so it cannot finish by itself before the copy is checked.
    return Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f);
}

TEST_F(EffectCopyTest, NoRunTimeStateArrivesInACopy) {
    // Each row names a component and the state that must not be carried over, then fills that
    // state on a prefab, copies it and inspects the copy.
    const std::vector<Row> rows = {
        {"BodyStateVisual", "selection, exchanger and material instances",
         [](EffectCopyTest& f) {
             // The fields are set directly instead of through Init, which would need a renderer
             // with materials.
             auto prefab = f.MakePrefab<BodyStateVisual>();
             prefab->Selection = f.selection;
             prefab->Exchanger = f.exchanger;
             prefab->FirstMaterial = Material::Create(Shader::Create("Plain", {}));
             // One material can serve both fields, since the check asks whether a field is empty
             // and not which material it holds.
             prefab->SecondMaterial = prefab->FirstMaterial;
             auto copy = Instantiate(prefab);
             EXPECT_FALSE(copy->Selection);
             EXPECT_FALSE(copy->Exchanger);
             EXPECT_FALSE(copy->FirstMaterial);
             EXPECT_FALSE(copy->SecondMaterial);
         }},
        {"ZapEffect", "its tool and the subscription to its shots",
         [](EffectCopyTest& f) {
             auto prefab = f.MakePrefab<ZapEffect>();
             // Init subscribes the prefab to the tool's shots. That is the one handler counted
             // below, and a copy that took over the subscription would make it two.
             prefab->Init(f.exchanger);
             auto copy = Instantiate(prefab);
             EXPECT_FALSE(copy->exchanger());
             EXPECT_EQ(f.exchanger->Fired.Count(), 1u) << "the copy follows no shots of the original's tool";
         }},
        {"GhostCopyEffect", "listeners of its spawns",
         [](EffectCopyTest& f) {
             auto prefab = f.MakePrefab<GhostCopyEffect>();
             // The handler does nothing, because its presence is all that is tested. The fixture's
             // address is simply the key it is registered under.
             prefab->Spawned.Add(static_cast<const void*>(&f), [] {});
             EXPECT_FALSE(Instantiate(prefab)->Spawned.HasHandlers());
         }},
        {"FadingLightningBeam", "fade tween",
         [](EffectCopyTest& f) {
             auto prefab = f.MakePrefab<FadingLightningBeam>();
             prefab->FadeTween = RunningTween();
             EXPECT_FALSE(Instantiate(prefab)->FadeTween.IsActive());
         }},
        {"BlinkVisual", "tween, which the original keeps",
         [](EffectCopyTest& f) {
             auto prefab = f.MakePrefab<BlinkVisual>();
             // Checked on both sides: the copy must start without a tween, and copying must not
             // stop the one the prefab is running.
             prefab->Tween = RunningTween();
             EXPECT_FALSE(Instantiate(prefab)->Tween.IsActive());
             EXPECT_TRUE(prefab->Tween.IsActive());
         }},
    };
    // The fixture is passed along so that the rows share its tool and selection, which live
    // outside the prefabs.
    CheckRows(*this, rows);
}

}  // namespace
}  // namespace corvane::testing
