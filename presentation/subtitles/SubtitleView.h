#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TMP_FontAsset.h"
#include "platform/ui/TMP_Text.h"

namespace corvane {

class SubtitleStyleSetting;

// The subtitle widgets: shows and hides captions, applies the player's subtitle options as they change, and
// fades out while an auto-scrolling screen is shown.
class SubtitleView : public platform::Behaviour {
public:
    static constexpr float kFadeOutSeconds = 4.0f;
    static constexpr float kFadeInSeconds = 1.0f;

    // Its alpha shows or hides the captions; the show option switches its game object.
    platform::Ref<platform::CanvasGroup> PanelGroup;
    platform::Ref<platform::CanvasGroup> FadeGroup;
    // The first text on this object or its active children when unset.
    platform::Ref<platform::TMP_Text> Text;
    platform::Ref<platform::Graphic> Background;
    platform::Tween FadeTween;

    void Awake() override;
    // Applies every option, then follows the settings hub and the auto-scrolling screen.
    void OnEnable() override;
    // A running fade is left to finish.
    void OnDisable() override;

    void Show(const std::string& text);
    void Hide();
    void HideText();

    // Each changes nothing when its option has not been published.
    void ApplyShow();
    void ApplyFont();
    void ApplySize();
    // A style that does not list the current font, or has no material for it, leaves the material as it is
    // with a warning (one for one style and font).
    void ApplyStyle();
    void ApplyBackground();
    void ApplyOpacity();

    void FadeOut();
    void FadeIn();

private:
    // The style and font of the last warning about a missing material.
    struct UnstyledFont {
        std::shared_ptr<const SubtitleStyleSetting> style;
        platform::Ref<platform::TMP_FontAsset> font;
    };

    void SetFontFromOption();
    void FadeTo(float alpha, float seconds);

    UnstyledFont unstyledFont_;
    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
