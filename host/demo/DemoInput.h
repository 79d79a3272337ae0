#pragma once

namespace corvane::demo {

// Content key of the game's input-action asset.
inline constexpr const char* kInputActionsKey = "Input Actions";

// Registers the input-action asset (the same text the input service builds its own copy from) in the content
// catalogue, for components that hold references to its actions. Call once while building the content.
void AddInputActions();

// Creates the input services in the scene being built: the input service, the device tracker and the cursor
// lock manager. Meant for the persistent scene, so they stay while levels come and go.
void CreateInputServices();

}  // namespace corvane::demo
