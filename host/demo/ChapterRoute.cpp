#include "host/demo/ChapterRoute.h"

#include "host/demo/DemoLevels.h"

namespace corvane::demo {

namespace {

using enum RouteAction;
using enum RouteCondition;

RouteStep Line(const char* line) {
    return {.action = Say, .line = line};
}
RouteStep Await(RouteCondition condition, const char* line = "", const char* scene = "") {
    return {.action = WaitUntil, .control = scene, .condition = condition, .line = line};
}
RouteStep InScene(const char* scene, const char* line = "") {
    return Await(SceneActive, line, scene);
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

}  // namespace

const std::vector<RouteStep>& ChapterRoute() {
    static const std::vector<RouteStep> route = {
        // The main menu's own scripted input submits; the route starts in the loading scene.
        Await(LevelReady),
        Down(0.5f, "w", "walking through the loading scene's door"),
        InScene(kFirstLevelScene),
        Up(0.0f, "w"),

        Hit(1.0f, "leftButton", "exchanging places with the pillar ahead"),
        Hit(1.5f, "e", "picking up the crate on the pedestal"),
        Await(Holding, "carrying the crate"),
        Down(0.0f, "d", "stepping around the pedestal and on into the exit"),
        Up(0.4f, "d"),
        Down(0.0f, "w"),
        InScene(kSecondLevelScene),
        Up(0.0f, "w"),
        Line("arrived in the second level"),
        Line("the route ends here"),
    };
    return route;
}

}  // namespace corvane::demo
