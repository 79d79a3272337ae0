/*
 * Builds the object tree shared by the subtitle tests and keeps references to its parts. The root
 * carries the fade group, the view and the panel driver; a child carries the panel group, with the
 * background and the caption below it. Everything is wired while the root is inactive and then
 * switched on once, so enable code sees complete references.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TMP_Text.h"
#include "presentation/subtitles/SubtitlePanel.h"
#include "presentation/subtitles/SubtitleView.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// A subtitle view (fade group on the view, panel group, text and background below it) and the panel that
// drives it, both enabled.
class SubtitleFixture : public EngineFixture {
protected:
    SubtitleFixture() {
        auto object = MakeObject("Subtitles");
        object->SetActive(false);
        object->AddComponent<platform::RectTransform>();
        fadeGroup = object->AddComponent<platform::CanvasGroup>();
        auto panelObject = MakeObject("Panel", object);
        panelGroup = panelObject->AddComponent<platform::CanvasGroup>();
        background = MakeObject("Background", panelObject)->AddComponent<platform::Image>();
        text = MakeObject("Caption", panelObject)->AddComponent<platform::TextMeshProUGUI>();
        // The view's Text is deliberately left unassigned here: the view finds the caption among
        // its children, and a view test checks that it does.
        view = object->AddComponent<SubtitleView>();
        view->PanelGroup = panelGroup;
        view->FadeGroup = fadeGroup;
        view->Background = background;
        panel = object->AddComponent<SubtitlePanel>();
        panel->View = view;
        // Activation has to stay last, because it enables the view and the panel, which then use
        // the references set above.
        object->SetActive(true);
    }

    platform::Ref<platform::CanvasGroup> fadeGroup;
    platform::Ref<platform::CanvasGroup> panelGroup;
    platform::Ref<platform::Image> background;
    platform::Ref<platform::TMP_Text> text;
    platform::Ref<SubtitleView> view;
    platform::Ref<SubtitlePanel> panel;
};

}  // namespace corvane::testing
