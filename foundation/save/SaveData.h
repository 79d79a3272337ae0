#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/system/JsonUtility.h"

namespace corvane {

// The content of the save file. The member names below are the file's stored format: never rename them.
struct SaveData {
    // Index, in the flat level list, of the highest level the player may start.
    std::int32_t highestUnlockedLevel = 0;
    bool allLevelsUnlocked = false;
    // Set by a scripted step during a level without saving; cleared when the next level is unlocked.
    bool levelStepFlag = false;
    bool introNarrationPlayed = false;
    // Named integers (option values) as two parallel lists: values[i] belongs to valueKeys[i].
    std::vector<std::string> valueKeys;
    std::vector<std::int32_t> values;

    static constexpr auto kFields = std::tuple{
        platform::Field{"highestUnlockedLevel", &SaveData::highestUnlockedLevel},
        platform::Field{"allLevelsUnlocked", &SaveData::allLevelsUnlocked},
        platform::Field{"levelStepFlag", &SaveData::levelStepFlag},
        platform::Field{"introNarrationPlayed", &SaveData::introNarrationPlayed},
        platform::Field{"valueKeys", &SaveData::valueKeys},
        platform::Field{"values", &SaveData::values},
    };
};

}  // namespace corvane
