/*
 * Keeps a copy of the arguments of each raise, so a test can inspect them afterwards. The
 * recorder's own address is the key for both subscribing and unsubscribing, which is why it cannot
 * be copied, and the event must outlive it.
 */
#pragma once

#include <tuple>
#include <vector>

#include "platform/core/Event.h"

namespace corvane::testing {

// Subscribes to an event for its lifetime and records the arguments of every raise.
template <class... Args>
class EventRecorder {
public:
    explicit EventRecorder(platform::Event<Args...>& event) : event_(event) {
        event_.Add(static_cast<const void*>(this), [this](Args... args) { calls_.emplace_back(args...); });
    }
    ~EventRecorder() { event_.Remove(static_cast<const void*>(this)); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::size_t Count() const { return calls_.size(); }
    const std::vector<std::tuple<std::decay_t<Args>...>>& Calls() const { return calls_; }
    // Needs at least one recorded call; back() on an empty vector is undefined.
    const std::tuple<std::decay_t<Args>...>& Last() const { return calls_.back(); }
    void Clear() { calls_.clear(); }

private:
    platform::Event<Args...>& event_;
    std::vector<std::tuple<std::decay_t<Args>...>> calls_;
};

}  // namespace corvane::testing
