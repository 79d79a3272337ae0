#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "platform/physics/RaycastHit.h"
#include "player/exchange/ExchangeableRef.h"

namespace corvane {

// The selection as it would be after an add: the current members in order, then the candidate. It reads the
// members when walked, and is valid only during the rule call it was given to.
class TrackedSelection {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ExchangeableRef;
        using difference_type = std::ptrdiff_t;
        using pointer = const ExchangeableRef*;
        using reference = const ExchangeableRef&;

        Iterator() = default;
        Iterator(const TrackedSelection* selection, std::size_t index) : selection_(selection), index_(index) {}
        reference operator*() const { return (*selection_)[index_]; }
        pointer operator->() const { return &(*selection_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        const TrackedSelection* selection_ = nullptr;
        std::size_t index_ = 0;
    };

    TrackedSelection(const std::vector<ExchangeableRef>& members, const ExchangeableRef& candidate)
        : members_(&members), candidate_(&candidate) {}

    std::size_t size() const { return members_->size() + 1; }
    const ExchangeableRef& operator[](std::size_t index) const {
        return index < members_->size() ? (*members_)[index] : *candidate_;
    }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

private:
    const std::vector<ExchangeableRef>* members_ = nullptr;
    const ExchangeableRef* candidate_ = nullptr;
};

// What an add rule judges: the candidate, the selection after the add, and the hit that marked the candidate.
struct TrackedAddContext {
    ExchangeableRef object;
    TrackedSelection selection;
    platform::RaycastHit hit;
};

}  // namespace corvane
