#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "player/exchange/IRule.h"

namespace corvane {

// Rules in insertion order, each at most once (identity). Rules are engine objects that register and
// unregister themselves while the game runs; a duplicate add or a remove of a missing rule is a programming
// error. A copy holds the same rules, and none of the original's subscriptions.
template <class T>
class UniqueList {
public:
    using Rule = platform::Ref<IRule<T>>;

    UniqueList() = default;
    UniqueList(const UniqueList& other) : rules_(other.rules_) {}
    UniqueList& operator=(const UniqueList& other) {
        if (this != &other) {
            rules_ = other.rules_;
        }
        return *this;
    }
    UniqueList(UniqueList&& other) noexcept : rules_(std::move(other.rules_)), self_(std::move(other.self_)) {
        Repoint();
    }
    UniqueList& operator=(UniqueList&& other) noexcept {
        if (this != &other) {
            rules_ = std::move(other.rules_);
            self_ = std::move(other.self_);
            Repoint();
        }
        return *this;
    }
    ~UniqueList() = default;

    static constexpr const char* kDuplicateMessage = "The rule is already in the list.";
    static constexpr const char* kMissingMessage = "The rule is not in the list.";
    static constexpr const char* kNullMessage = "The rule is null.";

    // Adds in order; the first failure stops it and keeps the rules added before.
    void AddRange(std::span<const Rule> rules) {
        for (const Rule& rule : rules) {
            Add(rule);
        }
    }

    void Add(const Rule& rule) {
        if (Contains(rule)) {
            throw platform::Exception(kDuplicateMessage);
        }
        rules_.push_back(rule);
    }

    // Adds the rule, as Add does, for as long as the returned subscription is held: ending it takes the rule out
    // if it is still there, and does nothing once the list is gone.
    platform::Subscription Subscribe(const Rule& rule) {
        Add(rule);
        if (!self_) {
            self_ = std::make_shared<UniqueList*>(this);
        }
        return platform::Subscription([self = std::weak_ptr<UniqueList*>(self_), rule] {
            if (const auto list = self.lock()) {
                (*list)->Drop(rule);
            }
        });
    }

    void Remove(const Rule& rule) {
        if (!Contains(rule)) {
            throw platform::Exception(kMissingMessage);
        }
        rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(IndexOf(rule)));
    }

    bool Contains(const Rule& rule) const {
        if (rule.IsEmpty()) {
            throw platform::NullReferenceError(kNullMessage);
        }
        return IndexOf(rule) < rules_.size();
    }

    // Asks the rules in order and stops at the first refusal; true when none refuses. A rule must not change
    // the list that consults it; walking by index with the bound read at each step keeps that harmless. A rule
    // whose object was destroyed without removing itself raises a missing-reference error.
    bool AllAccept(const T& context) const {
        for (std::size_t i = 0; i < rules_.size(); ++i) {
            if (!rules_[i]->Accept(context)) {
                return false;
            }
        }
        return true;
    }

    std::size_t Count() const { return rules_.size(); }

private:
    // Identity: the same engine object, destroyed or not.
    std::size_t IndexOf(const Rule& rule) const {
        for (std::size_t i = 0; i < rules_.size(); ++i) {
            if (rules_[i].Slot() == rule.Slot()) {
                return i;
            }
        }
        return rules_.size();
    }

    void Drop(const Rule& rule) {
        const std::size_t index = IndexOf(rule);
        if (index < rules_.size()) {
            rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    void Repoint() {
        if (self_) {
            *self_ = this;
        }
    }

    std::vector<Rule> rules_;
    // Names this list to its subscriptions; follows the list when it moves.
    std::shared_ptr<UniqueList*> self_;
};

}  // namespace corvane
