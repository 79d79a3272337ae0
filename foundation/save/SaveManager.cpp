/*
 * Keeps the game's progress in memory and mirrors it to one JSON file. LoadOrCreate builds a
 * manager, lets TryLoad fill it from the file or saves fresh data, and then publishes it in the
 * static holder that Instance reads. GetInt and SetInt work on the two parallel lists in data_ and
 * rewrite the whole file through Save. When the file cannot be read or has members of the wrong
 * kind, ReportUnusable tries to move it aside before anything new is written.
 */
#include "foundation/save/SaveManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/system/Application.h"
#include "platform/system/File.h"
#include "platform/system/IOError.h"
#include "platform/system/Path.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr const char* kFoundPrefix = "SaveManager: loading save file ";
constexpr const char* kEmptyPrefix = "SaveManager: save file holds no data, starting fresh: ";
constexpr const char* kMissingPrefix = "SaveManager: no save file yet, starting fresh: ";
constexpr const char* kSavingPrefix = "SaveManager: saving ";
constexpr const char* kDeletingPrefix = "SaveManager: deleting save file ";

// Returned by reference because LoadOrCreate and DeleteSave replace the held manager through it.
Ref<SaveManager>& Held() {
    static StaticHolder<Ref<SaveManager>> held;
    return held.Get();
}

}  // namespace

Ref<SaveManager> SaveManager::Instance() {
    return Held();
}

std::string SaveManager::FilePath() {
    return Path::Combine(Application::persistentDataPath(), kFileName);
}

void SaveManager::LoadOrCreate() {
    Ref<SaveManager> manager = CreateInstance<SaveManager>();
    if (!manager->TryLoad()) {
        manager->data_ = SaveData{};
        manager->Save();
    }
    // Published last, so Instance does not yield the new manager while its data is still being
    // loaded.
    Held() = manager;
}

bool SaveManager::TryLoad() {
    const std::string path = FilePath();
    if (!File::Exists(path)) {
        Debug::LogWarning(kMissingPrefix + path);
        return false;
    }
    Debug::Log(kFoundPrefix + path);
    // Read into locals first: a failed read leaves data_ and unknownMembers_ as they were.
    std::optional<SaveData> data;
    std::vector<std::string> wrongKinds;
    JsonMembers unknownMembers = JsonMembers::object();
    try {
        data = JsonUtility::FromJson<SaveData>(File::ReadAllText(path, kMaxFileBytes), wrongKinds, unknownMembers);
    } catch (const JsonParseError& error) {
        ReportUnusable(path, std::string("it is not valid JSON (") + error.what() + ")", "starting fresh");
        return false;
    } catch (const std::exception& error) {
        // I/O errors, and anything else that keeps the file from being read (memory, among others): left
        // uncaught, the same file would stop every start the same way.
        ReportUnusable(path, std::string("it could not be read (") + error.what() + ")", "starting fresh");
        return false;
    }
    // The read raised no error but gave no data. Such a file is not kept aside, and the save in
    // LoadOrCreate replaces it.
    if (!data) {
        Debug::LogError(kEmptyPrefix + path);
        return false;
    }
    // GetInt and SetInt use a position found in valueKeys to index values, so a longer key list
    // would lead past the end of values. With 3 keys and 2 values, the first 2 pairs stay and the
    // third key is dropped.
    if (data->valueKeys.size() != data->values.size()) {
        const std::size_t count = std::min(data->valueKeys.size(), data->values.size());
        Debug::LogWarning("SaveManager: the save file holds " + std::to_string(data->valueKeys.size()) +
                          " value keys but " + std::to_string(data->values.size()) + " values; keeping the first " +
                          std::to_string(count) + " pairs");
        data->valueKeys.resize(count);
        data->values.resize(count);
    }
    data_ = std::move(*data);
    unknownMembers_ = std::move(unknownMembers);
    if (!wrongKinds.empty()) {
        // Only the wrong members take their fresh values; the file as it was stays beside the rewritten one.
        std::string names;
        for (const std::string& name : wrongKinds) {
            names += (names.empty() ? "" : ", ") + name;
        }
        // Must come before Save: it renames whatever lies at the path, which after Save would be
        // the new file. data_ is already assigned, since Save writes from it.
        ReportUnusable(path, "these members are of the wrong kind: " + names,
                       "they take their fresh values and the other members are kept");
        Save();
    }
    return true;
}

void SaveManager::Save() {
    const std::string path = FilePath();
    Debug::Log(kSavingPrefix + path);
    try {
        File::WriteAllTextAtomic(path, JsonUtility::ToJson(data_, unknownMembers_));
    } catch (const IOError& error) {
        // The file still holds the last save that succeeded; the data stays in memory for the next one.
        Debug::LogError("SaveManager: could not write the save file " + path + ": " + error.what());
    }
}

void SaveManager::DeleteSave() {
    const std::string path = FilePath();
    if (!File::Exists(path)) {
        return;
    }
    Debug::Log(kDeletingPrefix + path);
    File::Delete(path);
    Ref<SaveManager>& held = Held();
    // The held manager may be the very object this call runs on, so no member is used from here
    // on.
    if (held) {
        Object::DestroyImmediate(held.Get());
    }
    held = Ref<SaveManager>();
}

// The first read of a key fixes its value: after a call with default 1 has added the key, a call
// with default 2 still returns 1.
int SaveManager::GetInt(const std::string& key, int defaultValue) {
    const int index = IndexOf(key);
    if (index < 0) {
        AddNamedValue(key, defaultValue);
        Save();
        return defaultValue;
    }
    return data_.values[static_cast<std::size_t>(index)];
}

// Writes the file on every call, even when the value is unchanged.
void SaveManager::SetInt(const std::string& key, int value) {
    const int index = IndexOf(key);
    if (index < 0) {
        AddNamedValue(key, value);
    } else {
        data_.values[static_cast<std::size_t>(index)] = value;
    }
    Save();
}

// Linear search for the first match. If the file held a key twice, the later pair is neither read
// nor changed. Position 0 is a valid result, so callers test for a negative one.
int SaveManager::IndexOf(const std::string& key) const {
    const auto found = std::find(data_.valueKeys.begin(), data_.valueKeys.end(), key);
    return found == data_.valueKeys.end() ? -1 : static_cast<int>(found - data_.valueKeys.begin());
}

// Both lists grow together, which keeps values[i] paired with valueKeys[i].
void SaveManager::AddNamedValue(const std::string& key, int value) {
    data_.valueKeys.push_back(key);
    data_.values.push_back(value);
}

void SaveManager::ReportUnusable(const std::string& path, const std::string& reason, const std::string& outcome) {
    // The player's progress may still be recoverable by hand: move the file out of the way instead of letting
    // the data written next overwrite it.
    std::string aside = path + kUnreadableSuffix;
    std::error_code error;
    // Tries save.json.unreadable, then save.json.unreadable-2, then -3, until a name is free. If
    // the check itself fails, exists returns false and the loop ends.
    for (int number = 2; std::filesystem::exists(aside, error); ++number) {
        aside = path + kUnreadableSuffix + "-" + std::to_string(number);
    }
    // The error-code overload does not throw on a file system error, so a failed rename is logged
    // below and the load carries on.
    std::filesystem::rename(path, aside, error);
    if (error) {
        Debug::LogError("SaveManager: the save file " + path + " is unusable because " + reason +
                        ", and it could not be kept aside (" + error.message() + "); " + outcome);
        return;
    }
    Debug::LogError("SaveManager: the save file " + path + " is unusable because " + reason + "; kept it as " + aside +
                    " and " + outcome);
}

}  // namespace corvane
