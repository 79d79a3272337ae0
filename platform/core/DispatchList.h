#pragma once

#include <cstddef>
#include <vector>

namespace corvane::platform {

class Component;

// The lists the frame loop walks: components waiting for Start, and enabled, started components that take
// each per-frame callback. Removal leaves a hole (safe while the list is being walked); Compact closes them.
enum class DispatchKind : std::size_t { Start = 0, FixedUpdate, Update, LateUpdate, Count };

class DispatchList {
public:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    explicit DispatchList(DispatchKind kind) : kind_(kind) {}

    void Add(Component& component);
    void Remove(Component& component);
    bool Contains(const Component& component) const;
    // Entries may be null (removed during the walk); entries added during a walk land past its end.
    std::vector<Component*>& Items() { return items_; }
    void Compact();

private:
    std::size_t& IndexOf(const Component& component) const;

    DispatchKind kind_;
    std::vector<Component*> items_;
    bool dirty_ = false;
};

}  // namespace corvane::platform
