#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "player/exchange/ExchangeableSelectionEvent.h"

namespace corvane {

// A renderer under an exchangeable that blinks in when the exchangeable is marked and out when it is unmarked,
// passing the aim's hit point to its material. Hidden until the first mark.
class BlinkVisual : public platform::Behaviour,
                    public IExchangeableSelectedListener,
                    public IExchangeableDeselectedListener {
public:
    static constexpr const char* kHitPointProperty = "_BlinkHitPoint";
    static constexpr const char* kRevealProperty = "_Reveal";

    static int HitPointPropertyId();
    // The body-state visual's state float: one name serves both.
    static int ClearPropertyId();
    static int RevealPropertyId();

    BlinkVisual() = default;

    float AppearDelay = 0.0f;
    float DisappearDelay = 0.0f;
    float FadeDuration = 0.03f;
    float ClearDuration = 0.05f;
    platform::Ref<platform::Renderer> Renderer;
    // Runtime: the running fade.
    platform::ResetOnCopy<platform::Tween> Tween;

    void OnExchangeableSelected(const ExchangeableSelectionEvent& event) override;
    // A single unmark fades the reveal out after the disappear delay; a cleared selection fades the clear float
    // after the appear delay instead and keeps the hit point.
    void OnExchangeableDeselected(const ExchangeableSelectionEvent& event) override;

    void Start() override;
    void OnDisable() override;

private:
    void ResetBlink();
    void SetHitPoint(const ExchangeableSelectionEvent& event);
};

}  // namespace corvane
