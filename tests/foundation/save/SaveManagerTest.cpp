/*
 * Runs SaveManager against real files and checks three things together: the bytes on disk, the
 * instance in memory and the log. LoadOrCreate reads the file or starts fresh, and can be called
 * again to stand for another start of the game. Named values are saved as they change, while the
 * plain setters wait for Save. Content that cannot be read in full is moved aside before a new
 * file takes its place, and a missing file is a warning where a damaged one is an error.
 */
#include "foundation/save/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/Application.h"
#include "tests/platform/system/AddressSpaceLimit.h"
#include "tests/platform/system/NestedJson.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Compared as a string, so the member order and the absence of spaces are part of what the tests
// fix.
constexpr const char* kFreshFile =
    R"({"highestUnlockedLevel":0,"allLevelsUnlocked":false,"levelStepFlag":false,"introNarrationPlayed":false,)"
    R"("valueKeys":[],"values":[]})";

class SaveManagerTest : public EngineFixture {
protected:
    // The path must be set before the first LoadOrCreate, or the manager would work outside the
    // test's folder.
    SaveManagerTest() { Application::SetPersistentDataPath(dataPath().string()); }

    std::filesystem::path SavePath() const { return dataPath() / SaveManager::kFileName; }

    // Binary mode keeps the bytes as given, and opening for output cuts an existing file to
    // nothing first.
    void WriteFile(const std::filesystem::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
    // comparison.
    std::string ReadFile(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Parses what is on disk now, independent of the manager's copy in memory.
    SaveData FileData() const { return JsonUtility::FromJson<SaveData>(ReadFile(SavePath())).value(); }
};

TEST_F(SaveManagerTest, FirstStartWritesFreshDataInTheStoredFormat) {
    EXPECT_FALSE(SaveManager::Instance());
    SaveManager::LoadOrCreate();

    ASSERT_TRUE(SaveManager::Instance());
    EXPECT_EQ(SaveManager::FilePath(), (dataPath() / "save.json").string());
    EXPECT_EQ(ReadFile(SavePath()), kFreshFile);
    // Having no file is normal on a first start, hence a warning that names the path and no error.
    EXPECT_TRUE(log().Contains(LogType::Warning, SaveManager::FilePath()));
    EXPECT_EQ(log().Count(LogType::Error), 0);
}

TEST_F(SaveManagerTest, ReadsAFileByMemberNameKeepingFreshValuesForMissingMembers) {
    WriteFile(SavePath(),
              R"({"highestUnlockedLevel":4,"levelStepFlag":true,"valueKeys":["music","sfx"],"values":[70,20],)"
              R"("future":{"x":1}})");
    SaveManager::LoadOrCreate();
    auto save = SaveManager::Instance();

    EXPECT_EQ(save->HighestUnlockedLevel(), 4);
    EXPECT_TRUE(save->LevelStepFlag());
    EXPECT_FALSE(save->AllLevelsUnlocked());
    EXPECT_FALSE(save->IntroNarrationPlayed());
    // Names and values are paired by position: \"sfx\" is the second key, so it reads the second
    // value, 20, and the fallback of 99 is not used.
    EXPECT_EQ(save->GetInt("sfx", 99), 20);
    EXPECT_TRUE(log().Contains(LogType::Log, SaveManager::FilePath()));
    EXPECT_EQ(log().Count(LogType::Warning) + log().Count(LogType::Error), 0);
}

TEST_F(SaveManagerTest, NamedValuesAreAddedOnFirstUseAndSavedOnEveryChange) {
    SaveManager::LoadOrCreate();
    auto save = SaveManager::Instance();

    // GetInt is more than a read: an unknown name is added with its fallback and the file is saved
    // at once.
    EXPECT_EQ(save->GetInt("music", 60), 60);
    EXPECT_EQ(FileData().valueKeys, (std::vector<std::string>{"music"}));
    EXPECT_EQ(FileData().values, (std::vector<std::int32_t>{60}));
    // The stored 60 now wins over the new fallback.
    EXPECT_EQ(save->GetInt("music", 10), 60);

    save->SetInt("sfx", 30);
    // An existing name is changed in place and a new one goes to the end, so \"music\" keeps the
    // first position and the values become 45, 30.
    save->SetInt("music", 45);
    EXPECT_EQ(FileData().valueKeys, (std::vector<std::string>{"music", "sfx"}));
    EXPECT_EQ(FileData().values, (std::vector<std::int32_t>{45, 30}));
}

TEST_F(SaveManagerTest, AccessorsChangeTheFileOnlyAtTheNextSave) {
    SaveManager::LoadOrCreate();
    auto save = SaveManager::Instance();
    // These setters change memory alone, unlike SetInt. A caller that forgets Save loses the
    // change when the game ends.
    save->SetLevelStepFlag(true);
    save->SetHighestUnlockedLevel(3);
    save->SetAllLevelsUnlocked(true);
    save->SetIntroNarrationPlayed(true);
    EXPECT_EQ(ReadFile(SavePath()), kFreshFile);

    save->Save();
    const SaveData data = FileData();
    EXPECT_EQ(data.highestUnlockedLevel, 3);
    EXPECT_TRUE(data.levelStepFlag && data.allLevelsUnlocked && data.introNarrationPlayed);
}

TEST_F(SaveManagerTest, DeleteSaveRemovesFileAndInstanceOnlyWhenAFileExists) {
    SaveManager::LoadOrCreate();
    auto save = SaveManager::Instance();
    save->SetInt("music", 80);

    // The file is removed behind the manager's back. DeleteSave then finds nothing to delete and
    // must leave the instance in place.
    std::filesystem::remove(SavePath());
    save->DeleteSave();
    EXPECT_EQ(SaveManager::Instance(), save);
    EXPECT_EQ(log().Count(LogType::Log), 2);  // the two saves only

    // Saving brings the file back, so this time DeleteSave removes both the file and the instance.
    save->Save();
    save->DeleteSave();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(SaveManager::Instance());
    EXPECT_TRUE(save.IsDestroyed());

    SaveManager::LoadOrCreate();
    // The earlier 80 is gone from memory as well as from disk, so the fallback is returned.
    EXPECT_EQ(SaveManager::Instance()->GetInt("music", 5), 5);
}

TEST_F(SaveManagerTest, EmptyFileIsAnErrorAndIsReplacedByFreshData) {
    WriteFile(SavePath(), "");
    SaveManager::LoadOrCreate();
    // An empty file is not treated like a missing one: it is logged as an error.
    EXPECT_TRUE(log().Contains(LogType::Error, SaveManager::FilePath()));
    EXPECT_EQ(ReadFile(SavePath()), kFreshFile);
    ASSERT_TRUE(SaveManager::Instance());
}

TEST_F(SaveManagerTest, UnreadableFileIsKeptAsideBeforeFreshDataIsWritten) {
    // The text is cut off in the middle of a member name. The level 7 before the cut is not
    // rescued, so the instance starts at 0.
    const std::string broken = R"({"highestUnlockedLevel":7,"valueKe)";
    WriteFile(SavePath(), broken);
    SaveManager::LoadOrCreate();

    const auto aside = dataPath() / "save.json.unreadable";
    EXPECT_EQ(ReadFile(aside), broken);
    EXPECT_EQ(ReadFile(SavePath()), kFreshFile);
    EXPECT_TRUE(log().Contains(LogType::Error, aside.string()));
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 0);

    // A second unreadable file does not replace the first one kept aside.
    WriteFile(SavePath(), "[1, 2]");
    SaveManager::LoadOrCreate();
    EXPECT_EQ(ReadFile(aside), broken);
    // This text is valid JSON but an array where an object is expected, so it counts as
    // unreadable. As the plain name is taken, it gets the suffix -2.
    EXPECT_EQ(ReadFile(dataPath() / "save.json.unreadable-2"), "[1, 2]");
}

TEST_F(SaveManagerTest, AFileNestedTooDeepIsUnreadableNotACrash) {
    const auto aside = dataPath() / "save.json.unreadable";
    // A parser that goes one call deeper for each level could exhaust the stack at the larger
    // depth, which would end the process instead of reporting an error.
    for (const int depth : {300, 200'000}) {
        SCOPED_TRACE(depth);
        log().Clear();
        // Frees the plain name for this round. Otherwise the second file would be kept under a
        // numbered name and the checks below would read the first.
        std::filesystem::remove(aside);
        const std::string nested = NestedJson(depth);
        WriteFile(SavePath(), nested);
        SaveManager::LoadOrCreate();
        EXPECT_EQ(log().Count(LogType::Error), 1);
        EXPECT_TRUE(log().Contains(LogType::Error, aside.string()));
        EXPECT_EQ(ReadFile(aside), nested);
        EXPECT_EQ(ReadFile(SavePath()), kFreshFile);
    }
}

TEST_F(SaveManagerTest, AFileTooLargeToReadIsKeptAsideAndTheNextStartIsFresh) {
    // Sparse: it takes no disk, but reading it whole needs more memory than the game can get.
    WriteFile(SavePath(), "");
    std::filesystem::resize_file(SavePath(), std::uintmax_t{2} << 30U);
    // The limit is 3 * 2^29 bytes, or 1.5 GiB, while the file is 2 GiB, so no buffer could hold it
    // whole.
    RunWithAddressSpaceLimit(rlim_t{3} << 29U, [&] {
        SaveManager::LoadOrCreate();
        // A failed ASSERT leaves just this lambda, not the test around it.
        ASSERT_TRUE(SaveManager::Instance());
        EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 0);
        const auto aside = dataPath() / "save.json.unreadable";
        EXPECT_EQ(log().Count(LogType::Error), 1);
        EXPECT_TRUE(log().Contains(LogType::Error, aside.string()));
        EXPECT_TRUE(log().Contains(LogType::Error, "larger than"));
        // The full size shows that the file itself was kept. Its size is compared because reading
        // it back would hit the same limit.
        EXPECT_EQ(std::filesystem::file_size(aside), std::uintmax_t{2} << 30U);
        EXPECT_EQ(ReadFile(SavePath()), kFreshFile);

        log().Clear();
        // The small fresh file now stands in the save's place, so loading works without an error.
        SaveManager::LoadOrCreate();  // the next start
        EXPECT_EQ(log().Count(LogType::Error), 0);
    });

    // Just over the limit is refused too; at the limit the file is read (and here is not JSON).
    for (const std::uintmax_t size :
         {std::uintmax_t{SaveManager::kMaxFileBytes} + 1, std::uintmax_t{SaveManager::kMaxFileBytes}}) {
        SCOPED_TRACE(size);
        log().Clear();
        WriteFile(SavePath(), "");
        // Growing the emptied file fills it with zero bytes, which is not JSON at either size.
        std::filesystem::resize_file(SavePath(), size);
        SaveManager::LoadOrCreate();
        EXPECT_EQ(log().Count(LogType::Error), 1);
        // Both sizes give one error, and its text tells them apart: the size is blamed above the
        // limit, the content at the limit.
        EXPECT_EQ(log().Contains(LogType::Error, "larger than"), size > SaveManager::kMaxFileBytes);
        EXPECT_EQ(ReadFile(SavePath()), kFreshFile);
    }
}

// A newer game's save read and written by this one loses nothing.
TEST_F(SaveManagerTest, UnknownMembersAreKeptAndWrittenBackUnchanged) {
    // One unknown member stands before the known one and one after it, and one of them is null. On
    // writing, both follow the known members in their original order.
    WriteFile(SavePath(), R"({"cosmetics":{"hat":"red","owned":[1,2]},"highestUnlockedLevel":4,"seen":null})");
    SaveManager::LoadOrCreate();
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 4);
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Warning), 0);
    // SetInt saves at once, which is what writes the unknown members back.
    SaveManager::Instance()->SetInt("music", 70);
    EXPECT_EQ(ReadFile(SavePath()), R"({"highestUnlockedLevel":4,"allLevelsUnlocked":false,"levelStepFlag":false,)"
                                    R"("introNarrationPlayed":false,"valueKeys":["music"],"values":[70],)"
                                    R"("cosmetics":{"hat":"red","owned":[1,2]},"seen":null})");
}

TEST_F(SaveManagerTest, IntegralFloatsReadAsIntegersWithoutComplaint) {
    // A number with a zero fraction has an exact integer value, so 7.0 reads as 7. The 80.5 in the
    // next test is refused.
    WriteFile(SavePath(), R"({"highestUnlockedLevel":7.0,"valueKeys":["music"],"values":[80.0]})");
    SaveManager::LoadOrCreate();
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 7);
    EXPECT_EQ(SaveManager::Instance()->GetInt("music", 0), 80);
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Warning), 0);
    EXPECT_FALSE(std::filesystem::exists(dataPath() / "save.json.unreadable"));
}

// A member of another kind must not silently turn into its fresh value and be saved over the player's
// progress: the file is kept aside, the member is named, and everything else that read is kept.
TEST_F(SaveManagerTest, WrongKindsAreNamedTheFileIsKeptAsideAndTheOtherMembersAreKept) {
    // The first three fields are raw JSON pasted into the file text, and the last is the member
    // name the error must mention.
    struct Case {
        const char* level;
        const char* narration;
        const char* values;
        const char* wrong;
    };
    // Each row has one wrong member: a string for a number, a number one above the 32-bit maximum
    // of 2147483647, a number for a bool, and a fraction for an integer.
    const Case cases[] = {
        {"\"7\"", "true", "[70]", "highestUnlockedLevel"},
        {"2147483648", "true", "[70]", "highestUnlockedLevel"},
        {"3", "1", "[70]", "introNarrationPlayed"},
        {"3", "true", "[80.5]", "values[0]"},
    };
    const auto aside = dataPath() / "save.json.unreadable";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        log().Clear();
        std::filesystem::remove(aside);
        const std::string text = std::string(R"({"highestUnlockedLevel":)") + c.level +
                                 R"(,"levelStepFlag":true,"introNarrationPlayed":)" + c.narration +
                                 R"(,"valueKeys":["music"],"values":)" + c.values + "}";
        WriteFile(SavePath(), text);
        SaveManager::LoadOrCreate();

        EXPECT_EQ(log().Count(LogType::Error), 1);
        EXPECT_TRUE(log().Contains(LogType::Error, c.wrong));
        EXPECT_TRUE(log().Contains(LogType::Error, aside.string()));
        EXPECT_EQ(ReadFile(aside), text);
        const SaveData& kept = SaveManager::Instance()->Data();
        const bool levelWrong = std::string(c.wrong) == "highestUnlockedLevel";
        // The member that failed falls back to its fresh value, 0, and in the other rows the 3
        // from the file is kept.
        EXPECT_EQ(kept.highestUnlockedLevel, levelWrong ? 0 : 3);
        EXPECT_TRUE(kept.levelStepFlag);
        EXPECT_EQ(kept.introNarrationPlayed, std::string(c.narration) == "true");
        EXPECT_EQ(kept.valueKeys, (std::vector<std::string>{"music"}));
        // A wrong element becomes 0 but keeps its position. Dropping it would leave the lists
        // unequal and shift later values to other names.
        EXPECT_EQ(kept.values, (std::vector<std::int32_t>{std::string(c.values) == "[70]" ? 70 : 0}));
        // What did read is on the disk at once.
        EXPECT_EQ(JsonUtility::ToJson(FileData()), JsonUtility::ToJson(kept));
    }
}

TEST_F(SaveManagerTest, ListsOfUnequalLengthAreCutToTheShorterWithAWarning) {
    WriteFile(SavePath(), R"({"valueKeys":["a","b","c"],"values":[1,2]})");
    SaveManager::LoadOrCreate();
    auto save = SaveManager::Instance();

    EXPECT_EQ(log().Count(LogType::Warning), 1);
    EXPECT_EQ(save->Data().valueKeys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(save->GetInt("b", 0), 2);
    // The name \"c\" lost its partner and was cut, so asking for it adds it anew with 9. That is
    // why the file then holds 1, 2, 9.
    EXPECT_EQ(save->GetInt("c", 9), 9);
    EXPECT_EQ(FileData().values, (std::vector<std::int32_t>{1, 2, 9}));
}

TEST_F(SaveManagerTest, FailedWriteIsAnErrorAndTheDataStaysInMemory) {
    // A folder in the file's place makes every write fail.
    std::filesystem::create_directory(SavePath());
    SaveManager::LoadOrCreate();
    auto save = SaveManager::Instance();
    // The failed write does not stop the start: the instance exists and works from memory.
    ASSERT_TRUE(save);
    EXPECT_EQ(log().Count(LogType::Error), 1);

    save->SetInt("music", 40);
    // The second error comes from the save inside SetInt, so a failed write is reported again on
    // each attempt.
    EXPECT_EQ(log().Count(LogType::Error), 2);
    EXPECT_TRUE(log().Contains(LogType::Error, "could not write"));
    EXPECT_EQ(save->GetInt("music", 0), 40);
}

}  // namespace
}  // namespace corvane::testing
