#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"

namespace corvane::platform {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// Holds animator parameters by hashed name and records every change in order. No state machine runs: a trigger
// stays set until ResetTrigger.
class Animator : public Behaviour {
public:
    struct ParameterChange {
        int hash;
        AnimatorControllerParameterType type;
        float value;  // bools and triggers as 0 or 1
    };

    Animator() = default;
    Animator(const Animator& other);

    // The engine's name hash (CRC-32 of the UTF-8 name): stable across runs, so classes may compute it once.
    static int StringToHash(std::string_view name);

    void SetBool(int id, bool value) { Set(id, AnimatorControllerParameterType::Bool, value ? 1.0f : 0.0f); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const { return Get(id) != 0.0f; }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int id) { Set(id, AnimatorControllerParameterType::Trigger, 1.0f); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id) { Set(id, AnimatorControllerParameterType::Trigger, 0.0f); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetFloat(int id, float value) { Set(id, AnimatorControllerParameterType::Float, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const { return Get(id); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value) { Set(id, AnimatorControllerParameterType::Int, static_cast<float>(value)); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const { return static_cast<int>(Get(id)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Every change in order, for tests and the host.
    const std::vector<ParameterChange>& changes() const { return changes_; }

private:
    void Set(int id, AnimatorControllerParameterType type, float value);
    float Get(int id) const;

    std::unordered_map<int, float> values_;
    std::vector<ParameterChange> changes_;
    float speed_ = 1.0f;
};

}  // namespace corvane::platform
