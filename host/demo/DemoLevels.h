#pragma once

namespace corvane::demo {

// Content key of the demo's level database.
inline constexpr const char* kLevelDatabaseKey = "Levels";
// Content keys (and names) of the demo's level scenes, in play order.
inline constexpr const char* kFirstLevelScene = "Level1";
inline constexpr const char* kSecondLevelScene = "Level2";

// Registers the level database (one chapter: the first level behind the loading scene, the second loaded
// directly), the level base scene, the loading scene and the two levels. Call once while building the
// content, before the persistent scene is built.
void AddLevelContent();

// Creates the level API over the registered database in the scene being built. Meant for the persistent
// scene, so it stays while levels come and go.
void CreateLevelServices();

// Creates, in the scene being built, what starts the first level through the level API a moment after that
// scene is in place. Meant for the start scene.
void CreateFirstLevelStarter();

}  // namespace corvane::demo
