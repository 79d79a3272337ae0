#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace corvane::demo {

// What a step of the route does once its delay has passed.
enum class RouteAction {
    Say,        // only logs its line
    WaitUntil,  // waits (at most the route's patience) for the step's condition
    Press,      // holds a control down
    Release,    // lets a held control go
    Tap,        // presses a control for two frames
    Look,       // moves the mouse by value.x, value.y counts in one frame
    Submit,     // submits the selected menu control
    Resume,     // skips ahead to the wait for the active scene, where a continued game picks the route up
    Quit,       // ends the run: the route is done
};

// What a WaitUntil step waits for.
enum class RouteCondition {
    None,
    PlayerReady,  // no scene load runs and the player stands in a level (or the loading scene)
    SceneActive,  // the scene named by the step's control is the active one
    MenuOpen,     // a menu is listed as open
    Holding,      // the player holds a grabbable
    PastX,        // the player stands at x >= value.x
    PastZ,        // the player stands at z >= value.z
    Near,         // the player stands within half a metre of value
};

// One timed input of the route: `delay` seconds (real time) after the previous step, `action` on `control`
// (keys by name: "w", "space", "e"; mouse buttons "leftButton", "rightButton"; for SceneActive the scene).
struct RouteStep {
    float delay = 0.0f;
    RouteAction action = RouteAction::Say;
    const char* control = "";
    RouteCondition condition = RouteCondition::None;
    platform::Vector3 value;
    // Logged as the step runs; may be empty.
    const char* line = "";
};

// The demo chapter played from the main menu to its end, as the scripted player runs it.
const std::vector<RouteStep>& ChapterRoute();

}  // namespace corvane::demo
