#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "player/exchange/IRule.h"

namespace corvane {

// Rules in insertion order, each at most once (identity). Rules are engine objects that register and
// unregister themselves while the game runs; a duplicate add or a remove of a missing rule is a programming
// error.
template <class T>
class UniqueList {
public:
    using Rule = platform::Ref<IRule<T>>;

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

    std::vector<Rule> rules_;
};

}  // namespace corvane
