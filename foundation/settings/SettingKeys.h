#pragma once

namespace corvane {

// The settings hub's keys. Publishers whose key comes from an editor field (sensitivity, invert X and Y) must
// hold the same text.
struct SettingKeys {
    static constexpr const char* AimAssistKey = "AimAssist";
    static constexpr const char* FieldOfViewKey = "FieldOfView";
    static constexpr const char* SensitivityKey = "Sensitivity";
    static constexpr const char* InvertXKey = "InvertX";
    static constexpr const char* InvertYKey = "InvertY";
    static constexpr const char* FontKey = "Font";
    static constexpr const char* UpperCaseKey = "UpperCase";
    static constexpr const char* SubtitlesShownKey = "SubtitlesShown";
    static constexpr const char* SubtitleSizeKey = "SubtitleSize";
    static constexpr const char* SubtitleBackgroundKey = "SubtitleBackground";
    static constexpr const char* SubtitleOpacityKey = "SubtitleOpacity";
    static constexpr const char* SubtitleStyleKey = "SubtitleStyle";
    static constexpr const char* FullscreenModeKey = "FullscreenMode";
    static constexpr const char* VSyncKey = "VSync";
    static constexpr const char* ResolutionKey = "Resolution";
};

}  // namespace corvane
