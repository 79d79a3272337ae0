#pragma once

#include "platform/core/Scene.h"

namespace corvane::demo {

// Scene builders of the chapter's later levels.

// Past the entrance checkpoint, a door that a logic gate opens once the door button was pressed and a timed
// charge has broken the seal wall; the button wakes the narrator, a lamp over the door lights up with it, a
// fade volume tints the way to the exit.
void BuildSecondLevel(platform::Scene scene);

// A sentry whose sensor drains the health of a player it sees, a death menu that restarts the level at its
// checkpoint (which puts the player at the wall side, out of the sentry's reach), and the exit back to the
// main menu.
void BuildThirdLevel(platform::Scene scene);

}  // namespace corvane::demo
