#pragma once

namespace corvane::demo {

// Content keys of the demo's start-up scenes.
inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kStartScene = "Start";

// Registers the start-up scenes in the content catalogue: the first scene (the bootstrap), the persistent
// scene (scene loader, transition registry with a fading cover, coroutine host) and the start scene with the
// start menu and its scripted player.
void AddStartupScenes();

}  // namespace corvane::demo
