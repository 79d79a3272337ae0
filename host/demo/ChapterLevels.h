#pragma once

#include "platform/core/Scene.h"

namespace corvane::demo {

// Scene builders of the chapter's levels.

// Behind the loading scene: a prompt to fire at a prop, a pillar and a barrel to trade places with, a crate in a
// selection zone that only a marked pair exchanges, a crate on a pedestal to carry, and the exit to the second
// level behind a blue glow, under a beacon that lights up while the narrator welcomes the player.
void BuildFirstLevel(platform::Scene scene);

// Past the entrance checkpoint, a door that a logic gate opens once the door button was pressed and a timed
// charge has broken the seal wall; the button wakes the narrator, a lamp over the door lights up with it, a
// fade volume tints the way to the exit.
void BuildSecondLevel(platform::Scene scene);

// A sentry whose sensor drains the health of a player it sees, a death menu that restarts the level at its
// checkpoint (which puts the player at the wall side, out of the sentry's reach), and the exit back to the
// main menu.
void BuildThirdLevel(platform::Scene scene);

}  // namespace corvane::demo
