#pragma once

#include <string>
#include <utility>

#include "platform/core/ScriptableObject.h"

namespace corvane {

// One store achievement, named as the store knows it.
class Achievement : public platform::ScriptableObject {
public:
    static constexpr const char* kUnlockPrefix = "Unlocking achievement ";

    Achievement() = default;
    explicit Achievement(std::string name, std::string apiName = {})
        : ScriptableObject(std::move(name)), ApiName(std::move(apiName)) {}

    std::string ApiName;

    // Sets the achievement and stores the stats while the store connection is up (making the connection when
    // there is none); otherwise does nothing. Unlocking again repeats the calls.
    void Unlock() const;
};

}  // namespace corvane
