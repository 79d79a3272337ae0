#pragma once

#include <cstddef>
#include <string>

#include "foundation/save/SaveData.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"

namespace corvane {

// Owns the save file in the persistent data folder and its content. Writers change the data in memory and
// then call Save, which replaces the whole file atomically. Users reach it through Instance, which is empty
// until the first LoadOrCreate and between a DeleteSave and the next LoadOrCreate.
class SaveManager : public platform::ScriptableObject {
public:
    static constexpr const char* kFileName = "save.json";
    // Beside the file, an unreadable save is kept under its name plus this suffix (and a number when taken).
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    // A save file larger than this (thousands of times a real one) is unreadable and is not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20U;

    SaveManager() : platform::ScriptableObject("SaveManager") {}

    static platform::Ref<SaveManager> Instance();
    // The save file's full path.
    static std::string FilePath();

    // A new manager with the file's data, or with fresh data written at once when nothing could be read; it
    // becomes Instance (the previous one is not destroyed).
    static void LoadOrCreate();

    // True when data was read from the file. A file that cannot be read (for any reason, a size above
    // kMaxFileBytes among them) or is not JSON is kept aside under a
    // suffixed name (see kUnreadableSuffix) with an error line, so the fresh data written next does not
    // destroy it. A file with members of the wrong kind is kept aside the same way, with an error line naming
    // them; the members that did read are kept, the wrong ones take their fresh values, and the data is
    // written at once. An integral number written as a float (7.0) reads as the integer. Named-value lists of
    // unequal length are cut to the shorter one with a warning. Members the game does not know (a newer
    // game's) are kept and written back unchanged by every save. Arrays and objects nested deeper than the
    // JSON reader allows make the file unreadable.
    bool TryLoad();

    // Replaces the file with the data. A failed write is logged as an error; the data stays in memory.
    void Save();

    // With a file: deletes it, destroys the current Instance and empties it. Without one: does nothing.
    void DeleteSave();

    // The named value; a missing key is added with the default and saved.
    int GetInt(const std::string& key, int defaultValue);
    // Stores the named value (adding the key when missing) and saves.
    void SetInt(const std::string& key, int value);

    // Setting these does not save.
    int HighestUnlockedLevel() const { return data_.highestUnlockedLevel; }
    void SetHighestUnlockedLevel(int level) { data_.highestUnlockedLevel = level; }
    bool AllLevelsUnlocked() const { return data_.allLevelsUnlocked; }
    void SetAllLevelsUnlocked(bool unlocked) { data_.allLevelsUnlocked = unlocked; }
    bool LevelStepFlag() const { return data_.levelStepFlag; }
    void SetLevelStepFlag(bool set) { data_.levelStepFlag = set; }
    bool IntroNarrationPlayed() const { return data_.introNarrationPlayed; }
    void SetIntroNarrationPlayed(bool played) { data_.introNarrationPlayed = played; }

    const SaveData& Data() const { return data_; }

private:
    int IndexOf(const std::string& key) const;
    void AddNamedValue(const std::string& key, int value);
    // Keeps the file aside under a suffixed name and logs an error line with the reason and the outcome.
    static void ReportUnusable(const std::string& path, const std::string& reason, const std::string& outcome);

    SaveData data_;
    platform::JsonMembers unknownMembers_ = platform::JsonMembers::object();
};

}  // namespace corvane
