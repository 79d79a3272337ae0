#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace corvane::platform {

// A handler's place on an event, ended by the holder's destruction or Reset. Components keep their
// subscriptions as members, so destroying the component ends them; ending one after its event is gone does
// nothing. Copying gives an empty subscription (Instantiate copies components, and a copy subscribes on its own).
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription& /*other*/) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other) {
            Reset();
        }
        return *this;
    }
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }

    // Removes the handler now; nothing when already ended.
    void Reset() {
        if (auto end = std::exchange(end_, nullptr)) {
            end();
        }
    }
    // True until Reset, destruction or a move away; says nothing of whether the event still exists.
    bool IsHeld() const { return static_cast<bool>(end_); }

private:
    std::function<void()> end_;
};

// The subscriptions of one owner, ended together. Copies start empty, as a single subscription's do.
class SubscriptionList {
public:
    SubscriptionList() = default;
    SubscriptionList(const SubscriptionList& /*other*/) {}
    SubscriptionList& operator=(const SubscriptionList& other) {
        if (this != &other) {
            Clear();
        }
        return *this;
    }
    SubscriptionList(SubscriptionList&&) noexcept = default;
    SubscriptionList& operator=(SubscriptionList&&) noexcept = default;
    ~SubscriptionList() { Clear(); }

    SubscriptionList& operator+=(Subscription subscription) {
        items_.push_back(std::move(subscription));
        return *this;
    }
    // Ends them in the reverse order of subscribing.
    void Clear() {
        while (!items_.empty()) {
            items_.pop_back();
        }
    }
    std::size_t Count() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace corvane::platform
