#pragma once

namespace corvane::demo {

// Content key of the demo's level database.
inline constexpr const char* kLevelDatabaseKey = "Levels";
// Content keys (and names) of the demo's level scenes, in play order.
inline constexpr const char* kFirstLevelScene = "Level1";
inline constexpr const char* kSecondLevelScene = "Level2";
inline constexpr const char* kThirdLevelScene = "Level3";
// Object names of the first level's props.
inline constexpr const char* kPillarName = "Pillar";
inline constexpr const char* kCrateName = "Crate";
inline constexpr const char* kMarkedCrateName = "Marked Crate";
// The narrator's welcome in the first level.
inline constexpr const char* kWelcomeLine = "VO_Level1_Welcome";

// Registers the level database (one chapter: the first level behind the loading scene, the second and third
// loaded directly), the level base scene, the loading scene, the three levels and the narrator's lines. Every
// playable scene has a spawn point. The loading scene's door lets the player into the first level; the levels
// are described with their builders. Call once while building the content, before the persistent scene is
// built.
void AddLevelContent();

// Creates, in the scene being built, the level API over the registered database with the player spawner, and
// the audio host. Meant for the persistent scene, so they stay while levels come and go.
void CreateLevelServices();

}  // namespace corvane::demo
