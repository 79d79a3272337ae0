/*
 * Checks how a database joins its chapters into one flat list of levels and finds indices, scene
 * keys and chapter starts in it. The fixture builds the chapters by hand with an empty one in the
 * middle, so two chapters share the same first index. The flat list is built on the first query
 * and then kept, so it matters whether a test changes a chapter before or after asking.
 */
#include "foundation/levels/LevelDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/ScriptableObject.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Chapters of 3, 0 and 4 levels; level i has the scene key "L<i>".
class LevelDatabaseTest : public EngineFixture {
protected:
    LevelDatabaseTest() {
        database = ScriptableObject::CreateInstance<LevelDatabase>("Levels");
        int next = 0;
        for (int count : {3, 0, 4}) {
            auto chapter = ScriptableObject::CreateInstance<Chapter>("Chapter");
            // The counter next runs on across chapters: the first gets L0 to L2, the second
            // nothing and the third L3 to L6. That makes levels[i] the level with flat index i.
            for (int i = 0; i < count; ++i, ++next) {
                auto level = ScriptableObject::CreateInstance<LevelDefinition>("Level");
                level->scene = "L" + std::to_string(next);
                chapter->levels->push_back(level);
                levels.push_back(level);
            }
            database->chapters.push_back(chapter);
        }
    }

    Ref<LevelDatabase> database;
    std::vector<Ref<LevelDefinition>> levels;
};

TEST_F(LevelDatabaseTest, LevelsAreIndexedChapterAfterChapter) {
    EXPECT_EQ(database->LevelCount(), 7);
    EXPECT_EQ(database->ChapterCount(), 3);
    EXPECT_EQ(database->GetLevel(3), database->chapters[2]->Levels()[0]);
    EXPECT_EQ(database->IndexOfLevel("L3"), 3);
    EXPECT_EQ(database->IndexOfLevel("L9"), -1);

    // Negative, first, after an empty chapter, the count itself.
    const std::vector<std::pair<int, int>> firsts = {{-2, 0}, {0, 0}, {1, 3}, {2, 3}, {3, 7}};
    // The first index is the number of levels in the chapters before: 3 + 0 = 3 for chapter 2 and
    // 3 + 0 + 4 = 7 for chapter 3. Asking for the chapter count itself gives the end of the list,
    // and only a larger number raises.
    for (const auto& [chapter, first] : firsts) {
        EXPECT_EQ(database->FirstLevelOfChapter(chapter), first) << "chapter " << chapter;
    }
    EXPECT_THROW(database->FirstLevelOfChapter(4), ArgumentOutOfRangeError);
}

TEST_F(LevelDatabaseTest, IndicesOutOfRangeWarnAndGiveNothing) {
    for (int index : {-1, 7}) {
        log().Clear();
        EXPECT_FALSE(database->GetLevel(index));
        EXPECT_TRUE(log().Contains(LogType::Warning, "no level with index " + std::to_string(index)));
    }
    EXPECT_FALSE(database->GetChapter(3));
    EXPECT_TRUE(log().Contains(LogType::Warning, "no chapter with index 3"));
    EXPECT_EQ(database->GetChapter(1), database->chapters[1]);
}

TEST_F(LevelDatabaseTest, TheFlatListIsBuiltOnceAndADestroyedLevelIsNotFound) {
    EXPECT_EQ(database->LevelCount(), 7);
    database->chapters[1]->levels->push_back(ScriptableObject::CreateInstance<LevelDefinition>("Late"));
    EXPECT_EQ(database->LevelCount(), 7);

    // The destroyed level keeps its place in the list, which is why L2 is still found at index 2.
    Object::DestroyImmediate(levels[1].Get());
    // Its key still names it, so a later level with the same key is not taken instead.
    levels[5]->scene = "L1";
    EXPECT_EQ(database->IndexOfLevel("L1"), -1);
    EXPECT_EQ(database->IndexOfLevel("L2"), 2);
}

TEST_F(LevelDatabaseTest, BrokenChaptersRaise) {
    // An unset list differs from an empty one: this chapter had no levels before and was accepted,
    // but without a list it raises.
    database->chapters[1]->levels.reset();
    EXPECT_THROW(database->chapters[1]->Levels(), ArgumentNullError);

    auto broken = ScriptableObject::CreateInstance<LevelDatabase>("Broken");
    // The good chapter comes first, so the build fails after it has already gone through three
    // levels.
    broken->chapters = {database->chapters[0], Ref<Chapter>()};
    EXPECT_THROW(broken->AllLevels(), NullReferenceError);
    // Nothing half-built was kept.
    broken->chapters[1] = database->chapters[2];
    EXPECT_EQ(broken->LevelCount(), 7);
}

}  // namespace
}  // namespace corvane::testing
