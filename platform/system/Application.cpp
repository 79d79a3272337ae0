/*
 * Holds the facts the game can ask about its player, along with the request to quit. Getters and
 * setters share one ApplicationState behind State(), so a value set by the host is seen by the
 * next read. The data folder is the exception to plain storage: it is worked out on each read and
 * created when the path differs from the last one handled.
 */
#include "platform/system/Application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    SystemLanguage systemLanguage = SystemLanguage::English;
#ifdef NDEBUG
    bool debugBuild = false;
#else
    bool debugBuild = true;
#endif
    bool playing = true;
    std::optional<std::string> dataPath;
    std::string ensuredPath;
    bool quitRequested = false;
    int exitCode = 0;
};

ApplicationState& State() {
    static StaticHolder<ApplicationState> holder;
    return holder.Get();
}

}  // namespace

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

SystemLanguage Application::systemLanguage() {
    return State().systemLanguage;
}
void Application::SetSystemLanguage(SystemLanguage language) {
    State().systemLanguage = language;
}

bool Application::isDebugBuild() {
    return State().debugBuild;
}
void Application::SetIsDebugBuild(bool debugBuild) {
    State().debugBuild = debugBuild;
}

bool Application::isPlaying() {
    return State().playing;
}
void Application::SetIsPlaying(bool playing) {
    State().playing = playing;
}
// The object is ignored; the answer is the same player-wide flag.
bool Application::IsPlaying(const Object&) {
    return State().playing;
}

std::string Application::persistentDataPath() {
    auto& state = State();
    // Without an override the environment is read on every call, so a changed variable takes
    // effect at once.
    std::string path = state.dataPath ? *state.dataPath : DefaultPersistentDataPath();
    // The engine guarantees the folder exists; failures surface when a file in it is written.
    if (state.ensuredPath != path) {
        std::error_code ignored;
        std::filesystem::create_directories(path, ignored);
        // Stored even when creation failed, so the same path is not tried again on each read. A
        // folder deleted later is not recreated until the path changes.
        state.ensuredPath = path;
    }
    return path;
}

void Application::SetPersistentDataPath(std::string path) {
    State().dataPath = std::move(path);
}

std::string Application::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts: "data" is skipped and HOME is tried next.
    if (xdg != nullptr && *xdg == '/') {
        return (std::filesystem::path(xdg) / "Corvane").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return (std::filesystem::path(home) / ".local" / "share" / "Corvane").string();
    }
    std::error_code error;
    const auto working = std::filesystem::current_path(error);
    // If the working directory cannot be read, the result is the relative "./CorvaneData".
    return ((error ? std::filesystem::path(".") : working) / "CorvaneData").string();
}

void Application::Quit(int exitCode) {
    auto& state = State();
    // Only records the request and returns, so the caller's code runs on; a second call replaces
    // the exit code.
    state.quitRequested = true;
    state.exitCode = exitCode;
}

bool Application::quitRequested() {
    return State().quitRequested;
}
int Application::exitCode() {
    return State().exitCode;
}

}  // namespace corvane::platform
