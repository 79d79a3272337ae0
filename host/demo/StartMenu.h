#pragma once

namespace corvane::demo {

// Object names of the start menu's controls, for the scripted input and the tests.
inline constexpr const char* kNewGameButton = "New Game Button";
inline constexpr const char* kContinueButton = "Continue Button";
inline constexpr const char* kChaptersButton = "Chapters Button";
inline constexpr const char* kPlayButton = "Play Button";
inline constexpr const char* kPreviousButton = "Previous Button";
inline constexpr const char* kNextButton = "Next Button";

// Creates the start menu in the scene being built: an event system, the menu stack, the main menu (open from
// the start: new game or continue, and the chapters), the chapter select and the level select over the level
// API's database. Cancel on any control goes back one menu. Meant for the start scene.
void CreateStartMenu();

// Creates the scripted player of the start menu: once the start scene is in place and the menu has been shown
// for a moment, it submits the selected control (continue, or new game on a fresh save).
void CreateScriptedMenuInput();

}  // namespace corvane::demo
