/*
 * Joins the levels of all chapters into one list the first time a level is asked for, then
 * resolves level indices and scene keys against that cached list. Chapter lookups and chapter
 * offsets read the chapters themselves, so after an edit of the chapters the two can disagree.
 */
#include "foundation/levels/LevelDatabase.h"

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

const std::vector<Ref<LevelDefinition>>& LevelDatabase::AllLevels() const {
    if (!allLevels_) {
        std::vector<Ref<LevelDefinition>> all;
        for (const Ref<Chapter>& chapter : chapters) {
            const auto& levels = chapter->Levels();
            all.insert(all.end(), levels.begin(), levels.end());
        }
        // The keys are filled in step with the list, so knownKeys_[i] belongs to all[i]; an empty
        // entry stores nullopt and matches no key.
        knownKeys_.clear();
        for (const Ref<LevelDefinition>& level : all) {
            knownKeys_.push_back(level ? std::optional<std::string>(level->SceneKey()) : std::nullopt);
        }
        allLevels_ = std::move(all);
    }
    return *allLevels_;
}

int LevelDatabase::IndexOfLevel(const std::string& key) const {
    const auto& all = AllLevels();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool alive = static_cast<bool>(all[i]);
        const std::string* levelKey = alive ? &all[i]->SceneKey() : (knownKeys_[i] ? &*knownKeys_[i] : nullptr);
        if (levelKey != nullptr && *levelKey == key) {
            // A destroyed level ends the search here, even when a later level has the same key.
            return alive ? static_cast<int>(i) : -1;
        }
    }
    return -1;
}

Ref<LevelDefinition> LevelDatabase::GetLevel(int index) const {
    const auto& all = AllLevels();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        WarnLevelIndex(index);
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}

Ref<Chapter> LevelDatabase::GetChapter(int index) const {
    if (index < 0 || index >= ChapterCount()) {
        WarnChapterIndex(index);
        return {};
    }
    return chapters[static_cast<std::size_t>(index)];
}

int LevelDatabase::FirstLevelOfChapter(int chapterIndex) const {
    if (chapterIndex > ChapterCount()) {
        throw ArgumentOutOfRangeError("chapterIndex");
    }
    int first = 0;
    // With chapters of 3, 4 and 2 levels, index 2 gives 3 + 4 = 7 and index 3 gives 9; a negative
    // index skips the loop.
    for (int i = 0; i < chapterIndex; ++i) {
        first += static_cast<int>(chapters[static_cast<std::size_t>(i)]->Levels().size());
    }
    return first;
}

void LevelDatabase::WarnLevelIndex(int index) {
    Debug::LogWarning(Format(kLevelIndexWarning, index));
}

void LevelDatabase::WarnChapterIndex(int index) {
    Debug::LogWarning(Format(kChapterIndexWarning, index));
}

}  // namespace corvane
