/*
 * Tests reading, writing and deleting files inside the fixture's data folder, with most weight on
 * the atomic write. That write goes through a temporary file beside the target, named after the
 * target, a process id and a number, and then takes the target's place. The tests therefore check
 * the content and also which other entries remain in the folder. Some use real processes and a
 * file size limit to produce leftovers and partial writes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/File.h"
#include "platform/system/IOError.h"
#include "tests/platform/system/FileSizeLimit.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class FileTest : public EngineFixture {
protected:
    std::string PathOf(const std::string& name) const { return (dataPath() / name).string(); }

    // Counts whatever lies directly in the folder, temporaries included, so a result of 1 means
    // that the target is the only entry.
    int EntriesInDataPath() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dataPath())) {
            ++count;
        }
        return count;
    }

    // The stream is a temporary object, so the file is flushed and closed when the statement ends.
    void Touch(const std::string& name) const { std::ofstream(dataPath() / name) << "partial"; }
    bool Has(const std::string& name) const { return std::filesystem::exists(dataPath() / name); }
};

// The id of a process that has ended.
pid_t EndedProcessId() {
    const pid_t child = fork();
    if (child == 0) {
        // Leaves without running the test's teardown or flushing buffers inherited from the
        // parent.
        _exit(0);
    }
    // Waiting also reaps the child. Until then it would remain as a zombie and its id would still
    // count as an existing process.
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileTest, WritesReadsAndDeletes) {
    const std::string path = PathOf("save.json");
    EXPECT_FALSE(File::Exists(path));
    File::WriteAllText(path, "first, longer text");
    // The second text is shorter on purpose: without truncation the file would read "second longer
    // text".
    File::WriteAllText(path, "second");
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllText(path), "second");

    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    EXPECT_NO_THROW(File::Delete(path));              // deleting what is not there is no error
    EXPECT_FALSE(File::Exists(dataPath().string()));  // a folder is not a file
}

TEST_F(FileTest, ReadDropsAByteOrderMark) {
    // The first three bytes are the UTF-8 byte order mark; reading gives back only the four
    // letters after it.
    File::WriteAllText(PathOf("bom.txt"), "\xEF\xBB\xBFtext");
    EXPECT_EQ(File::ReadAllText(PathOf("bom.txt")), "text");
}

TEST_F(FileTest, FailuresRaiseIOErrors) {
    EXPECT_THROW(File::ReadAllText(PathOf("missing.json")), FileNotFoundError);
    EXPECT_THROW(File::ReadAllText(dataPath().string()), IOError);
    // Neither kind of write creates a missing parent folder.
    EXPECT_THROW(File::WriteAllText(PathOf("no-folder/save.json"), "x"), IOError);
    EXPECT_THROW(File::WriteAllTextAtomic(PathOf("no-folder/save.json"), "x"), IOError);
}

TEST_F(FileTest, ABoundedReadRefusesMoreThanItsLimitWithoutReadingItWhole) {
    const std::string small = PathOf("small.json");
    File::WriteAllText(small, "12345");
    // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4.
    EXPECT_EQ(File::ReadAllText(small, 5), "12345");
    EXPECT_THROW(File::ReadAllText(small, 4), IOError);
    EXPECT_THROW(File::ReadAllText(PathOf("missing.json"), 5), FileNotFoundError);

    // A sparse file costs no disk; reading it whole would take two gigabytes of memory.
    const std::string huge = PathOf("huge.json");
    File::WriteAllText(huge, "");
    // Sets only the length, 2 shifted left by 30, which is 2147483648 bytes, without writing any
    // data.
    std::filesystem::resize_file(huge, std::uintmax_t{2} << 30U);
    try {
        // The limit, 1 shifted left by 20, is the 1048576 that the message below must name.
        File::ReadAllText(huge, 1U << 20U);
        ADD_FAILURE() << "a two gigabyte file was read";
    } catch (const IOError& error) {
        EXPECT_NE(std::string(error.what()).find("larger than the 1048576 bytes"), std::string::npos) << error.what();
    }
    // A device without an end is held to the limit as it is read.
    EXPECT_THROW(File::ReadAllText("/dev/zero", 1U << 16U), IOError);
}

TEST_F(FileTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
    const std::string path = PathOf("save.json");
    File::WriteAllTextAtomic(path, "old");
    File::WriteAllTextAtomic(path, "new");
    EXPECT_EQ(File::ReadAllText(path), "new");
    EXPECT_EQ(EntriesInDataPath(), 1);
}

TEST_F(FileTest, FailedAtomicWriteKeepsTheOldFileIntact) {
    const std::string path = PathOf("save.json");
    File::WriteAllTextAtomic(path, "old");
    {
        // Only 8 of the 4096 bytes fit, so the write breaks off part-way. The limiter ignores the
        // signal that would otherwise end the process, which lets the write report an error. Its
        // scope ends before the checks, restoring the old limit.
        FileSizeLimit limit(8);
        EXPECT_THROW(File::WriteAllTextAtomic(path, std::string(4096, 'n')), IOError);
    }
    EXPECT_EQ(File::ReadAllText(path), "old");
    EXPECT_EQ(EntriesInDataPath(), 1);  // the temporary file is gone
}

TEST_F(FileTest, AtomicWriteRemovesTheTemporariesOfKilledWritesOfTheSameFile) {
    const std::string ended = std::to_string(EndedProcessId());
    const std::string own = std::to_string(getpid());
    // The parent process is waiting for or running this test, so its id stands for a writer that
    // is still alive.
    const std::string running = std::to_string(getppid());
    Touch("save.json.tmp-" + ended + "-3");
    Touch("save.json.tmp-" + own + "-900000");  // an earlier process with this id
    Touch("save.json.tmp-" + running + "-1");   // a live writer's
    Touch("prefs.json.tmp-" + ended + "-0");    // another file's
    Touch("save.json.tmp-notes");

    // One write does all the cleaning. A leftover goes only if it belongs to this target, ends in
    // an id and a number, and its process has ended or has this process's own id.
    File::WriteAllTextAtomic(PathOf("save.json"), "new");
    EXPECT_EQ(File::ReadAllText(PathOf("save.json")), "new");
    EXPECT_FALSE(Has("save.json.tmp-" + ended + "-3"));
    EXPECT_FALSE(Has("save.json.tmp-" + own + "-900000"));
    EXPECT_TRUE(Has("save.json.tmp-" + running + "-1"));
    EXPECT_TRUE(Has("prefs.json.tmp-" + ended + "-0"));
    EXPECT_TRUE(Has("save.json.tmp-notes"));
}

TEST_F(FileTest, ATakenTemporaryNameDoesNotFailTheWrite) {
    // Left by an earlier process whose id this one repeats, under the numbers this process uses next.
    const std::string own = std::to_string(getpid());
    // Takes a whole range of numbers, since earlier tests in the same process may have used some
    // already.
    for (int number = 0; number < 256; ++number) {
        Touch("save.json.tmp-" + own + "-" + std::to_string(number));
    }
    EXPECT_NO_THROW(File::WriteAllTextAtomic(PathOf("save.json"), "new"));
    EXPECT_EQ(File::ReadAllText(PathOf("save.json")), "new");
    // All 256 leftovers carry this process's id, so the write clears them too and only the target
    // remains.
    EXPECT_EQ(EntriesInDataPath(), 1);
}

}  // namespace
}  // namespace corvane::testing
