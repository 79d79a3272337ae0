/*
 * Keeps component pointers in the order added, while each component stores its own position per
 * list kind. Adding, removing and lookup therefore need no search, but the stored position must
 * follow whenever an entry moves.
 */
#include "platform/core/DispatchList.h"

#include "platform/core/Component.h"

namespace corvane::platform {

std::size_t& DispatchList::IndexOf(const Component& component) const {
    return const_cast<Component&>(component).dispatchIndex_[static_cast<std::size_t>(kind_)];
}

void DispatchList::Add(Component& component) {
    std::size_t& index = IndexOf(component);
    if (index != kAbsent) {
        return;
    }
    index = items_.size();
    items_.push_back(&component);
}

void DispatchList::Remove(Component& component) {
    std::size_t& index = IndexOf(component);
    if (index == kAbsent) {
        return;
    }
    if (index < items_.size() && items_[index] == &component) {
        items_[index] = nullptr;
        dirty_ = true;
    }
    index = kAbsent;
}

bool DispatchList::Contains(const Component& component) const {
    return IndexOf(component) != kAbsent;
}

void DispatchList::Compact() {
    if (!dirty_) {
        return;
    }
    std::size_t out = 0;
    for (Component* component : items_) {
        if (component != nullptr) {
            // For [A, null, C], C moves from position 2 to 1 and the list shrinks to two. Writing
            // in place works because out never passes the read position.
            IndexOf(*component) = out;
            items_[out++] = component;
        }
    }
    items_.resize(out);
    dirty_ = false;
}

}  // namespace corvane::platform
