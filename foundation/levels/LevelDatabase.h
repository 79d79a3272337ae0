#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/levels/Chapter.h"
#include "foundation/levels/LevelDefinition.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"

namespace corvane {

// The game's chapters and, flattened chapter after chapter, its levels. A level's index is its position in
// that flat list; the save file's highest unlocked level is such an index.
class LevelDatabase : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;

    // Composite formats of the range warnings, filled with the index; the level API logs them too.
    static constexpr const char* kLevelIndexWarning = "There is no level with index {0}.";
    static constexpr const char* kChapterIndexWarning = "There is no chapter with index {0}.";

    // In play order.
    std::vector<platform::Ref<Chapter>> chapters;

    // Built on first use and kept: later edits of the chapters are not seen. An empty chapter entry raises a
    // null-reference error (and nothing is kept, so the next call tries again).
    const std::vector<platform::Ref<LevelDefinition>>& AllLevels() const;
    int LevelCount() const { return static_cast<int>(AllLevels().size()); }
    int ChapterCount() const { return static_cast<int>(chapters.size()); }

    // Index of the first level whose scene key is `key`; -1 when none matches or that level was destroyed.
    int IndexOfLevel(const std::string& key) const;
    // Outside the range: the warning (no context) and an empty reference.
    platform::Ref<LevelDefinition> GetLevel(int index) const;
    platform::Ref<Chapter> GetChapter(int index) const;
    // The index of the chapter's first level: 0 for a negative index, the level count for the chapter count,
    // and an out-of-range error beyond it.
    int FirstLevelOfChapter(int chapterIndex) const;

    static void WarnLevelIndex(int index);
    static void WarnChapterIndex(int index);

private:
    mutable std::optional<std::vector<platform::Ref<LevelDefinition>>> allLevels_;
    // The scene keys as they were when the list was built: a level destroyed since still matches its key.
    mutable std::vector<std::optional<std::string>> knownKeys_;
};

}  // namespace corvane
