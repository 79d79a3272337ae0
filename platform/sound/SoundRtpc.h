#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// A component field naming a game parameter. Setting through an empty reference is a null reference.
class SoundRtpc {
public:
    SoundRtpc() = default;
    explicit SoundRtpc(std::string name) : name_(std::move(name)) {}

    bool IsValid() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

    void SetValue(const Ref<GameObject>& gameObject, float value) const;
    void SetGlobalValue(float value) const;

private:
    void RequireSet() const;

    std::string name_;
};

}  // namespace corvane::platform
