#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace corvane::platform {

class GameObject;

// A scene's root objects, in root order. Each root knows its entry, so removing one is constant time: it leaves
// a hole, and the holes are closed once they make up half the entries, so destroying every root costs linear
// time in all. Walks skip the holes. Inserting anywhere but the end closes the holes and shifts, as a vector does.
class SceneRoots {
public:
    using Entries = std::vector<std::unique_ptr<GameObject>>;

    // Walks the roots in order; yields `const std::unique_ptr<GameObject>&`, never a hole.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::unique_ptr<GameObject>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        Iterator() = default;
        Iterator(Entries::const_iterator at, Entries::const_iterator end) : at_(at), end_(end) { SkipHoles(); }
        reference operator*() const { return *at_; }
        pointer operator->() const { return &*at_; }
        Iterator& operator++() {
            ++at_;
            SkipHoles();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

    private:
        void SkipHoles() {
            while (at_ != end_ && *at_ == nullptr) {
                ++at_;
            }
        }
        Entries::const_iterator at_;
        Entries::const_iterator end_;
    };

    SceneRoots() = default;
    SceneRoots(const SceneRoots&) = delete;
    SceneRoots& operator=(const SceneRoots&) = delete;
    ~SceneRoots();

    std::size_t size() const { return entries_.size() - holes_; }
    bool empty() const { return size() == 0; }
    Iterator begin() const { return {entries_.begin(), entries_.end()}; }
    Iterator end() const { return {entries_.end(), entries_.end()}; }

    void push_back(std::unique_ptr<GameObject> root);
    // Puts `root` at place `index` of the root order (the end when `index` is past it).
    void Insert(std::unique_ptr<GameObject> root, std::size_t index);
    // Takes `root`, which must be one of these roots, out of the order.
    std::unique_ptr<GameObject> Remove(GameObject& root);
    // The place of `root`, one of these roots, in the root order.
    std::size_t IndexOf(const GameObject& root) const;

private:
    void CloseHoles();

    Entries entries_;
    std::size_t holes_ = 0;
};

}  // namespace corvane::platform
