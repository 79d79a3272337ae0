#pragma once

namespace corvane::demo {

// Creates, in the scene being built, the scripted player of the levels: a keyboard and a mouse, and a
// timeline that plays the demo chapter from the main menu through all three levels to the chapter's end.
// Each step is logged. Meant for the persistent scene.
void CreateScriptedPlayer();

}  // namespace corvane::demo
