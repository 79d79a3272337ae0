/*
 * Checks how a feedback component on a menu page turns the page's notifications into boolean
 * writes on an Animator in a child object. The first test drives two menus through the stack with
 * a tick after each request, and the others call the feedback directly. The tests read the
 * animator's recorded changes rather than its current value, so repeated writes and their order
 * count too.
 */
#include "frontend/feedback/MenuAnimatorFeedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/render/Animator.h"
#include "tests/frontend/menu/MenuTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class MenuAnimatorFeedbackTest : public MenuFixture {
protected:
    // The values written to the parameter, in order.
    static std::vector<bool> Written(const Ref<Animator>& target, const std::string& parameter) {
        std::vector<bool> values;
        for (const Animator::ParameterChange& change : target->changes()) {
            // Changes are recorded by hash, so the name is hashed before comparing; a nonzero
            // value counts as true.
            if (change.hash == Animator::StringToHash(parameter)) {
                values.push_back(change.value != 0.0f);
            }
        }
        return values;
    }

    Ref<Menu> menu = MakeMenu("Options");
    Ref<Menu> cover = MakeMenu("Popup");
    Ref<MenuPage> page = MakePage(menu);
    Ref<MenuAnimatorFeedback> feedback = page->gameObject()->AddComponent<MenuAnimatorFeedback>();
    Ref<Animator> animator = MakeObject("Visual", page->gameObject())->AddComponent<Animator>();
};

TEST_F(MenuAnimatorFeedbackTest, EachPageStateWritesItsValue) {
    // Distinct values per slot show which notification wrote which.
    feedback->ParameterName = "Shown";
    // Activation writes FirstValue, deactivation SecondValue, and the closed state ThirdValue.
    feedback->FirstValue = true;
    feedback->SecondValue = false;
    feedback->ThirdValue = true;
    // The cover needs a page of its own, since a menu without one cannot be opened.
    MakePage(cover);
    Tick();
    EXPECT_EQ(Written(animator, "Shown"), (std::vector<bool>{true}));  // start closed: third value

    menu->Open();
    Tick();
    cover->Open();
    Tick();
    cover->Close();
    Tick();
    menu->Close();
    Tick();
    // Active, covered, active again, then closed (deactivated on the way).
    EXPECT_EQ(Written(animator, "Shown"), (std::vector<bool>{true, true, false, true, false, true}));
}

TEST_F(MenuAnimatorFeedbackTest, StartStatesPickTheOpenOrClosedValueAndOthersLeaveTheAnimatorAlone) {
    feedback->OnMenuStartState(1);
    feedback->OnMenuStartState(0);
    EXPECT_EQ(Written(animator, "IsOpen"), (std::vector<bool>{true, false}));

    DestroyImmediate(animator);
    feedback->OnMenuStartState(2);  // no animator needed for a state it ignores
    EXPECT_THROW(feedback->OnMenuStartState(1), NullReferenceError);
}

TEST_F(MenuAnimatorFeedbackTest, AReplacedAnimatorIsFoundAgain) {
    // This write makes the feedback find the first animator, so the next one has to get past a
    // reference that went stale.
    feedback->Set(true);
    DestroyImmediate(animator->gameObject());
    auto replacement = MakeObject("New Visual", page->gameObject())->AddComponent<Animator>();

    feedback->Set(false);
    EXPECT_EQ(Written(replacement, "IsOpen"), (std::vector<bool>{false}));
}

}  // namespace
}  // namespace corvane::testing
