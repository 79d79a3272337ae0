#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/Application.h"
#include "platform/system/File.h"
#include "platform/system/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Runs engines one after another over the same data folder, as successive runs of the game do.
class PlayerPrefsRunsTest : public ::testing::Test {
protected:
    PlayerPrefsRunsTest() {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() / ("corvane-prefs-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
    }
    ~PlayerPrefsRunsTest() override {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void StartRun() {
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        Application::SetPersistentDataPath(folder_.string());
    }
    void EndRun() { engine_.reset(); }
    std::string PrefsFile() const { return (folder_ / PlayerPrefs::kFileName).string(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(EngineFixture, PlayerPrefsKeepTypedValuesByKey) {
    PlayerPrefs::SetInt("volume", 80);
    PlayerPrefs::SetFloat("sensitivity", 1.25f);
    PlayerPrefs::SetString("binding", "<Keyboard>/space");

    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 80);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sensitivity"), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("binding"), "<Keyboard>/space");
    // Another type than stored, or no value at all, gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("binding", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("volume", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);

    PlayerPrefs::SetString("volume", "loud");  // a key holds one value of one type
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
    PlayerPrefs::DeleteKey("volume");
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_EQ(PlayerPrefs::GetString("volume", "gone"), "gone");
}

TEST_F(PlayerPrefsRunsTest, ValuesPersistWithoutAnExplicitSave) {
    StartRun();
    PlayerPrefs::SetInt("count", 3);
    PlayerPrefs::SetFloat("whole", 2.0f);
    PlayerPrefs::SetString("text", "caf\xC3\xA9");
    PlayerPrefs::SetString("dropped", "x");
    PlayerPrefs::DeleteKey("dropped");
    EndRun();

    StartRun();
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("whole", -1.0f), 2.0f);  // still a float, though whole
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "caf\xC3\xA9");
    EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
}

TEST_F(PlayerPrefsRunsTest, SaveWritesTheFileAsJson) {
    StartRun();
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(File::ReadAllText(PrefsFile()), R"({"a":1,"b":"x"})");
}

TEST_F(PlayerPrefsRunsTest, ACorruptFileIsReportedSetAsideAndReplaced) {
    StartRun();
    File::WriteAllText(PrefsFile(), "{\"volume\": 8");
    LogRecorder log;

    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_TRUE(log.Contains(LogType::Error, "corrupt"));
    EXPECT_EQ(File::ReadAllText(PrefsFile()), "{}");
    EXPECT_EQ(File::ReadAllText(PrefsFile() + ".corrupt"), "{\"volume\": 8");

    PlayerPrefs::SetInt("volume", 9);
    EndRun();
    StartRun();
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 9);
}

}  // namespace
}  // namespace corvane::testing
