#pragma once

#include <functional>
#include <memory>

namespace corvane::platform {

// Class-wide state of the game (settings hub, menu stack, held singletons, static events) lives as long as
// the process, as in the engine, but every new Engine starts from a fresh game: each holder registers a reset
// here and the Engine's constructor runs them all.
class StaticState {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

// Holds one T created on first use; a reset drops it so the next use creates a fresh one.
template <class T>
class StaticHolder {
public:
    StaticHolder() {
        StaticState::Register([this] { value_.reset(); });
    }
    StaticHolder(const StaticHolder&) = delete;
    StaticHolder& operator=(const StaticHolder&) = delete;

    T& Get() {
        if (!value_) {
            value_ = std::make_unique<T>();
        }
        return *value_;
    }
    T* operator->() { return &Get(); }
    T& operator*() { return Get(); }

private:
    std::unique_ptr<T> value_;
};

}  // namespace corvane::platform
