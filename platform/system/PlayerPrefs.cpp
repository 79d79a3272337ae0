#include "platform/system/PlayerPrefs.h"

#include <exception>
#include <filesystem>
#include <map>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/system/Application.h"
#include "platform/system/File.h"
#include "platform/system/JsonUtility.h"
#include "platform/system/Path.h"

namespace corvane::platform {

namespace {

using Json = nlohmann::ordered_json;

// The preferences of one engine run, bound to the data folder of their first use.
class PrefsStore {
public:
    // Entries of the file that none of the three types can hold are kept as they were read.
    using Value = std::variant<int, float, std::string, Json>;

    PrefsStore() : path_(Path::Combine(Application::persistentDataPath(), PlayerPrefs::kFileName)) { Load(); }

    // The engine shuts down here: nothing may escape, or the game would end abnormally on quit.
    ~PrefsStore() {
        if (!dirty_) {
            return;
        }
        try {
            Save();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    template <class T>
    T Get(const std::string& key, const T& defaultValue) const {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            return defaultValue;
        }
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : defaultValue;
    }

    void Set(const std::string& key, Value value) {
        values_[key] = std::move(value);
        dirty_ = true;
    }

    bool Has(const std::string& key) const { return values_.count(key) != 0; }

    void Delete(const std::string& key) {
        if (values_.erase(key) != 0) {
            dirty_ = true;
        }
    }

    // The file holds the new values or, on any failure, the old ones (the write replaces it whole).
    void Save() {
        if (!writable_) {
            return;
        }
        try {
            File::WriteAllTextAtomic(path_, Text());
            dirty_ = false;
        } catch (const std::exception& error) {
            // I/O errors, and memory running out while the text is built.
            Debug::LogError(std::string("PlayerPrefs: could not save the preferences: ") + error.what());
        }
    }

private:
    std::string Text() const {
        Json json = Json::object();
        for (const auto& [key, value] : values_) {
            if (const int* number = std::get_if<int>(&value)) {
                json[key] = *number;
            } else if (const float* real = std::get_if<float>(&value)) {
                json[key] = json_detail::WriteFloat(*real);
            } else if (const std::string* text = std::get_if<std::string>(&value)) {
                json[key] = *text;
            } else {
                json[key] = std::get<Json>(value);
            }
        }
        return json.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    void Load() {
        if (!File::Exists(path_)) {
            return;
        }
        std::string text;
        try {
            text = File::ReadAllText(path_, PlayerPrefs::kMaxFileBytes);
        } catch (const std::exception& error) {
            // I/O errors and anything else that keeps the file from being read (memory, among others).
            KeepAside(std::string("unreadable (") + error.what() + ")");
            return;
        }
        Json json;
        try {
            json = json_detail::Parse(text);
        } catch (const std::exception& error) {
            KeepAside(std::string("corrupt (") + error.what() + ")");
            return;
        }
        if (!json.is_object()) {
            KeepAside("corrupt (the text is not a JSON object)");
            return;
        }
        std::string foreign;
        for (const auto& [key, value] : json.items()) {
            int number = 0;
            if (value.is_number_float() && json_detail::FitsFloat<float>(value.get<double>())) {
                values_[key] = static_cast<float>(value.get<double>());
            } else if (value.is_number_integer() && json_detail::ReadInteger(value, number)) {
                values_[key] = number;
            } else if (value.is_string()) {
                values_[key] = value.get<std::string>();
            } else {
                values_[key] = value;
                foreign += (foreign.empty() ? "" : ", ") + key;
            }
        }
        if (!foreign.empty()) {
            Debug::LogWarning("PlayerPrefs: the preferences file '" + path_ +
                              "' holds entries that are no int, float or string in range (" + foreign +
                              "); they are kept and written back unchanged");
        }
    }

    // The unusable file is kept beside the new one under a name of its own, so nothing the player had is
    // destroyed. When it cannot be moved, this run never writes the file: the preferences live in memory.
    void KeepAside(const std::string& problem) {
        std::string aside = path_ + kAsideSuffix;
        std::error_code error;
        for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++number) {
            aside = path_ + kAsideSuffix + "-" + std::to_string(number);
        }
        std::filesystem::rename(path_, aside, error);
        if (error) {
            writable_ = false;
            Debug::LogError("PlayerPrefs: the preferences file '" + path_ + "' is " + problem +
                            " and could not be moved aside (" + error.message() +
                            "); the preferences start empty and are not saved during this run");
            return;
        }
        Debug::LogError("PlayerPrefs: the preferences file '" + path_ + "' is " + problem + "; it was moved to '" +
                        aside + "' and the preferences start empty");
        Save();
    }

    static constexpr const char* kAsideSuffix = ".corrupt";

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool writable_ = true;
};

PrefsStore& Store() {
    return Engine::Current().Service<PrefsStore>();
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().Set(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().Get(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().Get(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().Set(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().Get(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().Has(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().Delete(key);
}
void PlayerPrefs::Save() {
    Store().Save();
}

}  // namespace corvane::platform
