/*
 * Checks how Path joins folder and file names and picks the file name out of a path, with both
 * slash and backslash as separators, and that illegal characters raise ArgumentError.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/system/Path.h"

namespace corvane::testing {
namespace {

using namespace platform;

TEST(PathTest, CombineJoinsWithOneSeparatorUnlessTheSecondIsRooted) {
    EXPECT_EQ(Path::Combine("/data", "save.json"), "/data/save.json");
    EXPECT_EQ(Path::Combine("/data/", "save.json"), "/data/save.json");
    EXPECT_EQ(Path::Combine("", "save.json"), "save.json");
    EXPECT_EQ(Path::Combine("/data", ""), "/data");
    EXPECT_EQ(Path::Combine("/data", "/other/save.json"), "/other/save.json");
    // A drive prefix roots a path just as a leading slash does, so the first part is dropped.
    EXPECT_EQ(Path::Combine("data", "C:\\save.json"), "C:\\save.json");
}

TEST(PathTest, FileNameWithoutExtensionTakesThePartAfterTheLastSeparator) {
    EXPECT_EQ(Path::GetFileNameWithoutExtension("Assets/Scenes/Level 01.unity"), "Level 01");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("Assets\\Scenes\\Menu.scene"), "Menu");
    // Only the last dot starts the extension.
    EXPECT_EQ(Path::GetFileNameWithoutExtension("archive.tar.gz"), "archive.tar");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("Scenes/NoExtension"), "NoExtension");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("Scenes/"), "");
    EXPECT_EQ(Path::GetFileName("a/b.c"), "b.c");
}

TEST(PathTest, IllegalCharactersRaiseArgumentErrors) {
    EXPECT_THROW(Path::GetFileNameWithoutExtension("Scenes/Le<vel>.unity"), ArgumentError);
    EXPECT_THROW(Path::Combine("data", "a|b"), ArgumentError);
    // The explicit length of 5 keeps the null character and the "ta" after it; a plain literal
    // would end at "da".
    EXPECT_THROW(Path::Combine(std::string("da\0ta", 5), "x"), ArgumentError);
}

}  // namespace
}  // namespace corvane::testing
