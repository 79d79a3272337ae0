#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "player/aim/IRaySource.h"
#include "player/aim/LayerMaskAsset.h"

namespace corvane {

class Exchanger;

// Shows the crosshair only while the exchange tool is enabled, and tints it while the aim ray rests on an
// exchangeable object (trigger colliders are looked through). Once its ray source is gone (the camera rig
// destroyed) it leaves the colour alone, with one warning, until a live source is set.
class CrosshairTint : public platform::Behaviour {
public:
    static constexpr const char* kNoRaySourceWarning =
        "The crosshair's aim ray source is gone (the camera rig was destroyed); it stops tinting until a new one is "
        "set.";

    platform::InterfaceRef<IRaySource> raySource;
    platform::Ref<platform::Graphic> crosshairImage;
    platform::Color tintColor;
    platform::Ref<LayerMaskAsset> rayMask;
    platform::Ref<Exchanger> exchanger;

    // Follows the exchanger's enabled state from now on.
    void Init(const platform::Ref<Exchanger>& source);
    void Show();
    void Hide();

    void Update() override;

private:
    // False, with one warning per loss, while the ray source is gone.
    bool HasRaySource();

    struct Runtime {
        bool warnedNoRaySource = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
