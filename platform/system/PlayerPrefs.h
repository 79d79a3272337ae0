#pragma once

#include <cstddef>
#include <string>

namespace corvane::platform {

// The player's preferences: string, int and float values by key, kept in "PlayerPrefs.json" in the
// persistent data folder. The file is read on the first use in an engine and written by Save and, for
// unsaved changes, when the engine shuts down (as the player saves its preferences when it quits); every
// write replaces the file whole or not at all, and a write that fails at shutdown is logged like any other.
// A file that cannot be read (for any reason, a size above kMaxFileBytes among them) or parsed is reported, set aside
// as "PlayerPrefs.json.corrupt" (numbered from "PlayerPrefs.json.corrupt-2" on when taken) and replaced by an empty
// one; when it cannot be set aside, the preferences of that run live in memory only and the file is not written.
// Entries that are no int, float or string in range (booleans, null, arrays, objects, numbers too large) are reported
// once, kept, and written back unchanged. A value read with another type than it was stored with gives the default.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Writes the file now; a failed write is logged as an error and the changes stay pending.
    static void Save();

    static constexpr const char* kFileName = "PlayerPrefs.json";
    // A preferences file larger than this (far more than any player sets) is unreadable and is not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20U;
};

}  // namespace corvane::platform
