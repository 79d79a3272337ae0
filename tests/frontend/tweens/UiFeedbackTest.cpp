/*
 * Exercises small UI feedback components on a paused game: a colour switch that stores and
 * restores a graphic's colour, two sound posters, and two base classes that turn selection and
 * pointer events into on and off calls. Each test builds its own objects, triggers the component
 * through the event system or directly, and compares the resulting colour, posted sounds or
 * recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/tweens/GraphicColorSwitch.h"
#include "frontend/tweens/TwoStateReaction.h"
#include "frontend/tweens/TwoStateReactionMulti.h"
#include "frontend/tweens/UiSoundPost.h"
#include "frontend/tweens/UiSoundPostAlt.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"
#include "tests/frontend/tweens/TweensTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

using UiFeedbackTest = PausedUiFixture;

TEST_F(UiFeedbackTest, GraphicColorSwitchAppliesItsColourAndRestoresTheStoredOne) {
    auto object = MakeObject("Label");
    auto image = MakeObject("Glyph", object)->AddComponent<Image>();
    image->SetColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    auto colorSwitch = object->AddComponent<GraphicColorSwitch>();

    // Storing also applies the switch's own colour, which is transparent white here, so the image
    // changes at once.
    colorSwitch->StoreColor();
    EXPECT_EQ(image->color(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    colorSwitch->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(colorSwitch->Color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    colorSwitch->RestoreColor();
    EXPECT_EQ(image->color(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    // The grey passed to SetColor does not return: that call recoloured the image and left the
    // switch's own colour as it was.
    colorSwitch->ApplyColor();
    EXPECT_EQ(image->color(), Color(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST_F(UiFeedbackTest, SoundPostsSoundOnTheirOwnObjectOnlyWhenAnEventIsSet) {
    SoundBank::RegisterEvent("UI_Click", 100);
    SoundBank::RegisterEvent("UI_Hover", 100);
    auto object = MakeObject("Button");
    auto button = object->AddComponent<Button>();
    auto post = object->AddComponent<UiSoundPost>();
    auto alt = object->AddComponent<UiSoundPostAlt>();

    // With no event set, both the click and the direct call must pass without a post or an
    // exception.
    Click(button);
    alt->Post();
    EXPECT_TRUE(SoundTestView::Posts().empty());
    EXPECT_EQ(log().Count(LogType::Exception), 0);

    post->Sound = SoundEvent("UI_Click");
    alt->Sound = SoundEvent("UI_Hover");
    Click(button);
    alt->Post();
    // The exact list also shows that the click reaches only the first poster; if the second heard
    // it too, UI_Hover would appear twice.
    EXPECT_EQ(SoundTestView::PostedOn(object), (std::vector<std::string>{"UI_Click", "UI_Hover"}));
}

// Records the order of the state calls, so a test can compare the whole sequence rather than just
// the last state.
class StateJournal : public TwoStateReaction {
public:
    std::vector<std::string> calls;
    void OnStateOn() override { calls.push_back("on"); }
    void OnStateOff() override { calls.push_back("off"); }
};

class MultiStateJournal : public TwoStateReactionMulti {
public:
    std::vector<std::string> calls;
    void OnStateOn() override { calls.push_back("on"); }
    void OnStateOff() override { calls.push_back("off"); }
};

TEST_F(UiFeedbackTest, TwoStateReactionsFollowSelectionAndPointer) {
    auto single = MakeComponent<StateJournal>("Single");
    auto multi = MakeComponent<MultiStateJournal>("Multi");

    eventSystem->SetSelectedGameObject(single->gameObject());
    // Moving the selection reports twice: the single reaction goes off and the multi reaction goes
    // on.
    eventSystem->SetSelectedGameObject(multi->gameObject());
    PointerEventData pointer(eventSystem);
    // The pointer enters an object that is already selected, and the multi reaction reports a
    // second "on". Clearing the selection then gives one "off", although the pointer never left.
    multi->OnPointerEnter(pointer);
    eventSystem->SetSelectedGameObject(nullptr);

    EXPECT_EQ(single->calls, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(multi->calls, (std::vector<std::string>{"on", "on", "off"}));
}

}  // namespace
}  // namespace corvane::testing
