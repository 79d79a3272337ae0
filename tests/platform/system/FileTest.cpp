#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/system/File.h"
#include "platform/system/IOError.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class FileTest : public EngineFixture {
protected:
    std::string PathOf(const std::string& name) const { return (dataPath() / name).string(); }

    int EntriesInDataPath() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dataPath())) {
            ++count;
        }
        return count;
    }
};

// Limits the size of files this process may write, so that a write fails part-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(FileTest, WritesReadsAndDeletes) {
    const std::string path = PathOf("save.json");
    EXPECT_FALSE(File::Exists(path));
    File::WriteAllText(path, "first, longer text");
    File::WriteAllText(path, "second");
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllText(path), "second");

    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    EXPECT_NO_THROW(File::Delete(path));  // deleting what is not there is no error
    EXPECT_FALSE(File::Exists(dataPath().string()));  // a folder is not a file
}

TEST_F(FileTest, ReadDropsAByteOrderMark) {
    File::WriteAllText(PathOf("bom.txt"), "\xEF\xBB\xBFtext");
    EXPECT_EQ(File::ReadAllText(PathOf("bom.txt")), "text");
}

TEST_F(FileTest, FailuresRaiseIOErrors) {
    EXPECT_THROW(File::ReadAllText(PathOf("missing.json")), FileNotFoundError);
    EXPECT_THROW(File::ReadAllText(dataPath().string()), IOError);
    EXPECT_THROW(File::WriteAllText(PathOf("no-folder/save.json"), "x"), IOError);
    EXPECT_THROW(File::WriteAllTextAtomic(PathOf("no-folder/save.json"), "x"), IOError);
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
        FileSizeLimit limit(8);
        EXPECT_THROW(File::WriteAllTextAtomic(path, std::string(4096, 'n')), IOError);
    }
    EXPECT_EQ(File::ReadAllText(path), "old");
    EXPECT_EQ(EntriesInDataPath(), 1);  // the temporary file is gone
}

}  // namespace
}  // namespace corvane::testing
