#pragma once

#include <string>

namespace corvane::platform {

class Object;

// The engine's player platforms (values as the engine numbers them).
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

// The operating system's language, as the engine numbers it.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// What the player knows about itself. The setters are for the host and tests; every new Engine starts from
// the defaults (Linux player, English, playing, debug build when built without NDEBUG, the user's data folder).
class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    static bool isDebugBuild();
    static void SetIsDebugBuild(bool debugBuild);

    static bool isPlaying();
    static void SetIsPlaying(bool playing);
    // The engine asks per object; in the player every object is playing.
    static bool IsPlaying(const Object& object);

    // The folder for the save file and the preferences. The folder is created when first read.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // $XDG_DATA_HOME/Corvane, else ~/.local/share/Corvane, else a folder under the working directory.
    static std::string DefaultPersistentDataPath();

    // Asks the player to stop after the current frame with the exit code; the host obeys it.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
};

}  // namespace corvane::platform
