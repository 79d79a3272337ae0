/*
 * Checks what PlayerPrefs keeps in memory, what it writes to its JSON file, and how it copes with
 * files it cannot use. Apart from the first test, which stays within one engine, the tests share a
 * fixture that gives each of them a fresh temporary folder. StartRun builds an engine over that
 * folder and EndRun destroys it, which also saves the preferences, so a pair of calls stands for
 * one run of the game. Tests that need lower privileges or less memory do their work in a child
 * process, and the parent then inspects the files left behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/Application.h"
#include "platform/system/File.h"
#include "platform/system/PlayerPrefs.h"
#include "tests/platform/system/AddressSpaceLimit.h"
#include "tests/platform/system/FileSizeLimit.h"
#include "tests/platform/system/NestedJson.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Runs engines one after another over the same data folder, as successive runs of the game do.
class PlayerPrefsRunsTest : public ::testing::Test {
protected:
    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    PlayerPrefsRunsTest() {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() / ("corvane-prefs-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
    }
    // The engine goes first because its teardown may still write preferences into the folder. The
    // error_code overload reports a failed removal without throwing, as an exception leaving a
    // destructor would end the process.
    ~PlayerPrefsRunsTest() override {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Resetting first matters: make_unique runs before the assignment releases the old engine, so
    // without it two engines would exist at once. The data path is set before the test touches the
    // preferences, so that they come from this test's folder.
    void StartRun() {
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        Application::SetPersistentDataPath(folder_.string());
    }
    void EndRun() { engine_.reset(); }
    std::string PrefsFile() const { return (folder_ / PlayerPrefs::kFileName).string(); }
    const std::filesystem::path& folder() const { return folder_; }

    // Runs the body in a child process without the privileges of root, which reads and renames whatever it
    // likes: file permissions only hold for an ordinary user. The body's failures fail the test.
    void RunUnprivileged(const std::function<void()>& body) {
        // The child gets a copy of the fixture, while files in the folder are shared with the
        // parent.
        const pid_t child = fork();
        if (child == 0) {
            // The group must change before the user: once the user is no longer root, setgid would
            // be refused. A process that is not root to begin with runs the body as it is.
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                _exit(2);
            }
            body();
            // The engine is destroyed by hand, since _exit runs no destructors. That is also why
            // _exit is used: the fixture's destructor would delete the folder that the parent
            // still has to check.
            engine_.reset();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit status, so WIFEXITED is tested first; a crash in
        // the body thus fails the test too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    static constexpr uid_t kNobody = 65534;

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
    // Nothing here calls Save: ending the run has to write the values.
    PlayerPrefs::SetInt("count", 3);
    PlayerPrefs::SetFloat("whole", 2.0f);
    // The two escaped bytes are one UTF-8 character, which must come back byte for byte.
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
    // Keys come out sorted, not in the order they were set: "b" was set first.
    EXPECT_EQ(File::ReadAllText(PrefsFile()), R"({"a":1,"b":"x"})");
}

TEST_F(PlayerPrefsRunsTest, ACorruptFileIsReportedSetAsideAndReplaced) {
    StartRun();
    // The engine already exists, yet this text is still picked up, because the file is read at the
    // first use of the preferences. The closing brace is missing, so it does not parse.
    File::WriteAllText(PrefsFile(), "{\"volume\": 8");
    LogRecorder log;

    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_TRUE(log.Contains(LogType::Error, "corrupt"));
    // The replacement is on disk as soon as loading has failed, before any value is set or the run
    // ends.
    EXPECT_EQ(File::ReadAllText(PrefsFile()), "{}");
    EXPECT_EQ(File::ReadAllText(PrefsFile() + ".corrupt"), "{\"volume\": 8");

    PlayerPrefs::SetInt("volume", 9);
    EndRun();
    StartRun();
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 9);
}

TEST_F(PlayerPrefsRunsTest, AFileNestedTooDeepIsCorruptNotACrash) {
    // 300 levels are the object and 299 arrays, already past the accepted depth; 200,000 would
    // exhaust the stack of a parser that recursed once per level.
    for (const int depth : {300, 200'000}) {
        SCOPED_TRACE(depth);
        const std::string nested = NestedJson(depth);
        // Without this the second pass would find the name taken and its copy would go to
        // ".corrupt-2". In the first pass there is nothing to remove, which is not an error.
        std::filesystem::remove(PrefsFile() + ".corrupt");
        File::WriteAllText(PrefsFile(), nested);
        StartRun();
        LogRecorder log;
        EXPECT_FALSE(PlayerPrefs::HasKey("deep"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "corrupt"));
        EXPECT_EQ(File::ReadAllText(PrefsFile() + ".corrupt"), nested);
        PlayerPrefs::SetInt("volume", 9);
        EXPECT_EQ(PlayerPrefs::GetInt("volume"), 9);
        EndRun();
        EXPECT_EQ(File::ReadAllText(PrefsFile()), R"({"volume":9})");
    }
}

TEST_F(PlayerPrefsRunsTest, CorruptFilesAreKeptUnderNumberedNamesWithoutReplacingEarlierOnes) {
    File::WriteAllText(PrefsFile() + ".corrupt", "first");
    File::WriteAllText(PrefsFile(), "{\"volume\": 8");
    StartRun();
    LogRecorder log;
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // The message names the copy actually made, so a player can find it.
    EXPECT_TRUE(log.Contains(LogType::Error, PrefsFile() + ".corrupt-2"));
    EXPECT_EQ(File::ReadAllText(PrefsFile() + ".corrupt"), "first");
    EXPECT_EQ(File::ReadAllText(PrefsFile() + ".corrupt-2"), "{\"volume\": 8");
    EXPECT_EQ(File::ReadAllText(PrefsFile()), "{}");
}

TEST_F(PlayerPrefsRunsTest, AnUnreadableFileIsKeptAsideInsteadOfOverwritten) {
    File::WriteAllText(PrefsFile(), R"({"volume":8})");
    // With no permission bits set, an ordinary user cannot open the file.
    chmod(PrefsFile().c_str(), 0);
    // Renaming needs write access to the folder, not to the file, so the child can move aside what
    // it cannot read. Changing the owner takes root, and without it the test stops here.
    ASSERT_EQ(chown(folder().c_str(), kNobody, kNobody), 0);
    RunUnprivileged([&] {
        StartRun();
        LogRecorder log;
        EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        PlayerPrefs::SetInt("volume", 3);
        EndRun();
    });
    // Renaming kept the mode of 0, so reading is allowed again before the content is compared.
    chmod((PrefsFile() + ".corrupt").c_str(), 0644);
    EXPECT_EQ(File::ReadAllText(PrefsFile() + ".corrupt"), R"({"volume":8})");
    EXPECT_EQ(File::ReadAllText(PrefsFile()), R"({"volume":3})");
}

TEST_F(PlayerPrefsRunsTest, AFileThatCannotBeKeptAsideIsNeverWrittenDuringTheRun) {
    // The folder belongs to root, so an ordinary user can neither move the file nor replace it.
    File::WriteAllText(PrefsFile(), "{\"volume\": 8");
    // Everyone may read and write the file itself, so the child does find it corrupt and could
    // even overwrite it in place; the last check proves that it does not.
    chmod(PrefsFile().c_str(), 0666);
    RunUnprivileged([&] {
        StartRun();
        LogRecorder log;
        EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
        PlayerPrefs::SetInt("volume", 3);
        PlayerPrefs::Save();
        EXPECT_EQ(PlayerPrefs::GetInt("volume"), 3);  // in memory
        EndRun();
        // Counted after EndRun, so that loading, the explicit Save and the save at quit together
        // give a single error.
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "not saved"));
    });
    EXPECT_EQ(File::ReadAllText(PrefsFile()), "{\"volume\": 8");
}

TEST_F(PlayerPrefsRunsTest, AFailedSaveAtQuitIsLoggedAndLeavesTheFileAsItWas) {
    const std::string saved = R"({"volume":8})";
    {
        SCOPED_TRACE("a full disk");
        File::WriteAllText(PrefsFile(), saved);
        StartRun();
        LogRecorder log;
        // Long enough that the text cannot fit within the limit of 8 set below.
        PlayerPrefs::SetString("name", std::string(4096, 'n'));
        {
            // The inner scope confines the limit to the save at quit; the checks after it run
            // without one.
            const FileSizeLimit full(8);
            EndRun();
        }
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "could not save"));
        EXPECT_EQ(File::ReadAllText(PrefsFile()), saved);
        // One entry means the preferences file alone; a leftover temporary would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 1) << "no temporary is left";
    }
    {
        SCOPED_TRACE("a read-only folder");
        RunUnprivileged([&] {
            StartRun();
            LogRecorder log;
            // The file from the first part is still there and readable, so loading works and only
            // the save at quit can fail.
            EXPECT_EQ(PlayerPrefs::GetInt("volume"), 8);
            PlayerPrefs::SetInt("volume", 3);
            EndRun();
            EXPECT_EQ(log.Count(LogType::Error), 1);
        });
        EXPECT_EQ(File::ReadAllText(PrefsFile()), saved);
    }
}

TEST_F(PlayerPrefsRunsTest, RunningOutOfMemoryWhileSavingAtQuitIsLoggedAndEndsNormally) {
    if (kAddressSanitizer) {
        GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
    }
    const std::string saved = R"({"volume":8})";
    File::WriteAllText(PrefsFile(), saved);
    // The lowered limit stays with the process that sets it, so a child takes it and later tests
    // are unaffected.
    RunInChildProcess([&] {
        StartRun();
        LogRecorder log;
        // 64 MiB. The limit below leaves 96 MiB on top of what is in use: one further copy fits
        // and leaves 32 MiB, too little for a second.
        constexpr std::size_t kBig = std::size_t{64} << 20U;
        PlayerPrefs::SetString("big", std::string(kBig, 'x'));
        // Room for one more copy of the value, not for the text written from it.
        LimitAddressSpace(AddressSpaceInUse() + kBig + (kBig / 2));
        EndRun();
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "could not save"));
    });
    EXPECT_EQ(File::ReadAllText(PrefsFile()), saved);
}

TEST_F(PlayerPrefsRunsTest, AFileTooLargeToReadIsKeptAsideAndThePreferencesStartEmpty) {
    // Sparse: it takes no disk, but reading it whole needs more memory than the game can get.
    File::WriteAllText(PrefsFile(), "");
    // 2 GiB, against the address space of 1.5 GiB (3 shifted left by 29) that the child is given
    // below.
    std::filesystem::resize_file(PrefsFile(), std::uintmax_t{2} << 30U);
    RunWithAddressSpaceLimit(rlim_t{3} << 29U, [&] {
        StartRun();
        LogRecorder log;
        EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "larger than"));
        PlayerPrefs::SetInt("volume", 9);
        EndRun();
    });
    // Only the size is compared, as reading the copy would need the full 2 GiB.
    EXPECT_EQ(std::filesystem::file_size(PrefsFile() + ".corrupt"), std::uintmax_t{2} << 30U);
    EXPECT_EQ(File::ReadAllText(PrefsFile()), R"({"volume":9})");

    // Just over the limit is refused as well.
    File::WriteAllText(PrefsFile(), "");
    // No memory limit applies this time, so the refusal has to come from the size check itself.
    std::filesystem::resize_file(PrefsFile(), std::uintmax_t{PlayerPrefs::kMaxFileBytes} + 1);
    StartRun();
    LogRecorder log;
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_TRUE(log.Contains(LogType::Error, "larger than"));
}

TEST_F(PlayerPrefsRunsTest, EntriesOfOtherKindsAreKeptAndWrittenBackUnchanged) {
    // "f" is 2 to the power of 32, beyond a 32-bit int, and "g" and "h" lie outside the float
    // range of about 3.4e38 either way. Only "i", "j" and "k" fit a type that the preferences
    // offer.
    File::WriteAllText(PrefsFile(), R"({"a":true,"b":null,"c":[1,"x"],"d":{"e":1},"f":4294967296,"g":1e39,)"
                                    R"("h":-1e39,"i":3,"j":"s","k":1.5})");
    StartRun();
    LogRecorder log;
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 3);
    // The default, not the 0 that cutting the number to 32 bits would give.
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("g", -1.0f), -1.0f);
    // An entry that no getter can read still counts as present.
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "a, b, c, d, f, g, h"));
    PlayerPrefs::SetInt("i", 4);
    EndRun();
    // The kept entries hold their values, though a number may be spelled anew: 1e39 becomes 1e+39.
    EXPECT_EQ(File::ReadAllText(PrefsFile()),
              R"({"a":true,"b":null,"c":[1,"x"],"d":{"e":1},"f":4294967296,"g":1e+39,"h":-1e+39,"i":4,"j":"s",)"
              R"("k":1.5})");
}

}  // namespace
}  // namespace corvane::testing
