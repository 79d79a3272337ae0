/*
 * Builds the fixed list of timed inputs and waits that plays the chapter through. Small helpers
 * each fill the RouteStep fields their action needs, and ChapterRoute lays the steps out in order.
 * Delays count from the previous step, and a wait holds back the inputs after it, so a slow scene
 * load does not put them out of step. A control pressed with Down stays held, even across a scene
 * change, until an Up names it.
 */
#include "host/demo/ChapterRoute.h"

#include "host/demo/DemoLevels.h"
#include "host/demo/StartupScenes.h"

namespace corvane::demo {

namespace {

using enum RouteAction;
using enum RouteCondition;

RouteStep Line(const char* line) {
    return {.action = Say, .line = line};
}
// The scene name travels in the control field, where SceneActive expects it; for the other
// conditions it stays empty.
RouteStep Await(RouteCondition condition, const char* line = "", const char* scene = "") {
    return {.action = WaitUntil, .control = scene, .condition = condition, .line = line};
}
RouteStep InScene(const char* scene, const char* line = "") {
    return Await(SceneActive, line, scene);
}
// For the conditions on the player's position: PastX and PastZ each use one component of the
// value, Near uses it as a point.
RouteStep Reach(RouteCondition condition, platform::Vector3 value, const char* line = "") {
    return {.action = WaitUntil, .condition = condition, .value = value, .line = line};
}
RouteStep Down(float delay, const char* control, const char* line = "") {
    return {.delay = delay, .action = Press, .control = control, .line = line};
}
RouteStep Up(float delay, const char* control, const char* line = "") {
    return {.delay = delay, .action = Release, .control = control, .line = line};
}
RouteStep Hit(float delay, const char* control, const char* line = "") {
    return {.delay = delay, .action = Tap, .control = control, .line = line};
}
// Names no control, because Submit acts on whatever the menu has selected at that moment.
RouteStep Choose(float delay, const char* line) {
    return {.delay = delay, .action = Submit, .line = line};
}

}  // namespace

// Built on the first call and shared by reference afterwards. The steps hold bare character
// pointers, so a text put into one must outlive the list, as string literals do. The Look steps of
// a level cancel out: in the first level 900 - 1800 + 900 and -218 + 0 + 218 are both 0, in the
// second -450 + 450 is 0. The view is then back at its old heading, on which the walking steps
// after it rely.
const std::vector<RouteStep>& ChapterRoute() {
    static const std::vector<RouteStep> route = {
        // The main menu's own scripted input submits (new game, or continue from the save); the route picks
        // up in whichever scene that opens.
        Await(PlayerReady),
        {.action = Resume},
        Down(0.5f, "w", "walking through the loading scene's door"),

        // The first level: trade places with the pillar, carry the crate into the exit.
        InScene(kFirstLevelScene),
        Up(0.0f, "w"),
        Hit(1.0f, "leftButton", "exchanging places with the pillar ahead"),
        {.delay = 1.5f, .action = Look, .value = {900.0f, -218.0f, 0.0f}, .line = "turning to the crate in the zone"},
        Hit(0.3f, "rightButton", "marking the crate in the selection zone"),
        {.delay = 0.3f, .action = Look, .value = {-1800.0f, 0.0f, 0.0f}, .line = "turning to the barrel"},
        Hit(0.3f, "rightButton", "marking the barrel: the two trade places"),
        {.delay = 1.5f, .action = Look, .value = {900.0f, 218.0f, 0.0f}},
        Hit(0.3f, "e", "picking up the crate on the pedestal"),
        Await(Holding, "carrying the crate"),
        Down(0.0f, "d", "stepping around the pedestal and on into the exit"),
        Up(0.4f, "d"),
        Down(0.0f, "w"),

        // The second level: the button, the charge breaking the seal, the door the gate opens.
        InScene(kSecondLevelScene),
        Up(0.0f, "w"),
        Line("arrived in the second level"),
        Down(0.3f, "w", "walking up to the door button"),
        Reach(PastZ, {0.0f, 0.0f, 3.0f}),
        Up(0.0f, "w"),
        {.delay = 0.6f, .action = Look, .value = {-450.0f, 0.0f, 0.0f}, .line = "turning to the button"},
        Hit(0.3f, "e", "pressing the door button"),
        {.delay = 0.3f, .action = Look, .value = {450.0f, 0.0f, 0.0f}},
        Line("waiting for the charge to break the seal"),
        Down(2.5f, "d", "stepping right, in front of the door"),
        Reach(PastX, {1.0f, 0.0f, 0.0f}),
        Up(0.0f, "d"),
        Down(0.8f, "w", "through the open door and the haze into the exit"),

        // The third level: the sentry sees the player once; the restart puts the player at the wall side.
        InScene(kThirdLevelScene),
        Up(0.0f, "w"),
        Line("arrived in the third level"),
        Down(0.5f, "w", "walking straight at the sentry"),
        Await(MenuOpen, "the death menu is open"),
        Up(0.0f, "w"),
        Choose(1.0f, "retrying from the checkpoint"),
        Reach(Near, {-4.2f, 1.0f, 0.0f}, "back at the checkpoint, by the wall"),
        Down(0.5f, "w", "along the wall, out of the sentry's reach, into the exit"),
        InScene(kStartScene),
        Up(0.0f, "w"),
        {.delay = 1.0f, .action = Quit, .line = "back on the main menu: the chapter is complete"},
    };
    return route;
}

}  // namespace corvane::demo
