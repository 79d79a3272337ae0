#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// A component field naming one value of a switch group. Setting an empty reference is a null reference.
class SoundSwitch {
public:
    SoundSwitch() = default;
    SoundSwitch(std::string group, std::string value) : group_(std::move(group)), value_(std::move(value)) {}

    bool IsValid() const { return !group_.empty() && !value_.empty(); }
    const std::string& GroupName() const { return group_; }
    const std::string& Name() const { return value_; }

    // Sets the group to this value on the object (SoundEngine::SetSwitch).
    void SetValue(const Ref<GameObject>& gameObject) const;

private:
    std::string group_;
    std::string value_;
};

}  // namespace corvane::platform
