#pragma once

#include "platform/core/Engine.h"

namespace corvane::demo {

// Builds the demo content into the engine: the scenes and objects the headless player runs. Without scripted
// input the menus wait for a player that never comes.
void BuildDemoContent(platform::Engine& engine, bool scriptedInput = true);

// Whether the content being built gets its scripted players (the menu's and the chapter route's).
bool ScriptedInputEnabled();

}  // namespace corvane::demo
