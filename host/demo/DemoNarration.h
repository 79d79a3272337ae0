#pragma once

namespace corvane::demo {

// Voice events of the narrator's lines in the demo chapter.
inline constexpr const char* kExchangePromptLine = "VO_Exchange_Prompt";
inline constexpr const char* kDoorHintLine = "VO_Door_Hint";
inline constexpr const char* kSentryWarningLine = "VO_Sentry_Warning";
inline constexpr const char* kSensorDeathLine = "VO_Death_Sensor";

// Registers the narrator's lines with the sound engine and their subtitles with the localisation assets.
// Call once while building the content.
void AddNarrationContent();

// Creates, in the scene being built, the narrator's voice-line player, the subtitle panel, the death narrator
// and the reports that tell the log what the narrator says, what the subtitles show and how the player died.
// Meant for the persistent scene.
void CreateNarrationServices();

}  // namespace corvane::demo
