#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/TMP_Text.h"

namespace corvane {

// One button of the chapter list: shows the chapter's name and reports its index when clicked.
class ChapterButton : public platform::Behaviour {
public:
    platform::Ref<platform::Button> Button;
    platform::Ref<platform::TMP_Text> Label;
    std::int32_t ChapterIndex = 0;
    std::function<void(int)> Chosen;

    // A copy of the prefab under `parent`, labelled with the chapter's name in the current language.
    static platform::Ref<platform::GameObject> Create(const platform::Ref<ChapterButton>& prefab,
                                                      const platform::Ref<platform::Transform>& parent,
                                                      int chapterIndex, std::function<void(int)> chosen);

    void OnClick();
};

}  // namespace corvane
