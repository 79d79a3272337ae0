#pragma once

namespace corvane::demo {

// Creates, in the scene being built, the scripted player of the levels: a keyboard and a mouse, and a
// timeline that walks through the loading scene's door, trades places with the first level's pillar, picks up
// the crate, carries it into the exit, and so reaches the second level. Each step is logged. Meant for the
// persistent scene.
void CreateScriptedPlayer();

}  // namespace corvane::demo
