#pragma once

#include <memory>

namespace corvane {

enum class LockKind : int { None = 0, Permanent = 1, Timed = 2 };

// One grab lock on a body. Shared and compared by identity: the body tells its own lock from a newer one by
// the object, not by the values.
class LockState {
public:
    LockState(LockKind kind, float seconds) : kind_(kind), remainingSeconds_(seconds) {}

    static std::shared_ptr<LockState> None() { return std::make_shared<LockState>(LockKind::None, 0.0f); }
    static std::shared_ptr<LockState> Permanent() { return std::make_shared<LockState>(LockKind::Permanent, 0.0f); }
    static std::shared_ptr<LockState> Timed(float seconds) {
        return std::make_shared<LockState>(LockKind::Timed, seconds);
    }

    LockKind Kind() const { return kind_; }
    float RemainingSeconds() const { return remainingSeconds_; }

    // Counts a timed lock down, never below zero; other kinds do not count.
    void Tick(float deltaTime);
    // Only a timed lock expires, once its time is approximately zero.
    bool IsExpired() const;

private:
    LockKind kind_;
    float remainingSeconds_;
};

}  // namespace corvane
