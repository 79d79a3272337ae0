/*
 * Owns a scene's root objects in order, each root storing its own entry index so that it is found
 * without a search. Removing one from the middle leaves a null hole, counted in holes_, so later
 * roots keep their entries; CloseHoles packs and renumbers them before a middle insertion or once
 * holes outnumber live roots.
 */
#include "platform/core/SceneRoots.h"

#include <cassert>

#include "platform/core/GameObject.h"

namespace corvane::platform {

// Destroying the owned roots needs the complete GameObject type, which is included here.
SceneRoots::~SceneRoots() = default;

void SceneRoots::push_back(std::unique_ptr<GameObject> root) {
    root->rootEntry_ = entries_.size();
    entries_.push_back(std::move(root));
}

void SceneRoots::Insert(std::unique_ptr<GameObject> root, std::size_t index) {
    if (index >= size()) {
        push_back(std::move(root));
        return;
    }
    // The index counts live roots, so it matches an entry only once the holes are gone.
    CloseHoles();
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
    for (std::size_t i = index; i < entries_.size(); ++i) {
        entries_[i]->rootEntry_ = i;
    }
}

std::unique_ptr<GameObject> SceneRoots::Remove(GameObject& root) {
    const std::size_t entry = root.rootEntry_;
    assert(entry < entries_.size() && entries_[entry].get() == &root && "removing a root of another list");
    std::unique_ptr<GameObject> owned = std::move(entries_[entry]);
    if (entry + 1 == entries_.size()) {
        entries_.pop_back();
    } else {
        ++holes_;
    }
    // Holes at the end need no closing; many holes are closed at once, so each removal costs constant time.
    while (!entries_.empty() && entries_.back() == nullptr) {
        entries_.pop_back();
        --holes_;
    }
    // With five entries, two holes may stay (4 > 5 fails); a third packs the list to two.
    if (holes_ * 2 > entries_.size()) {
        CloseHoles();
    }
    return owned;
}

std::size_t SceneRoots::IndexOf(const GameObject& root) const {
    const std::size_t entry = root.rootEntry_;
    if (holes_ == 0) {
        return entry;
    }
    std::size_t index = 0;
    // For entries A, null, B, the root B has entry 2 but index 1.
    for (std::size_t i = 0; i < entry; ++i) {
        index += entries_[i] != nullptr ? 1 : 0;
    }
    return index;
}

void SceneRoots::CloseHoles() {
    if (holes_ == 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] != nullptr) {
            entries_[i]->rootEntry_ = kept;
            if (i != kept) {
                entries_[kept] = std::move(entries_[i]);
            }
            ++kept;
        }
    }
    entries_.resize(kept);
    holes_ = 0;
}

}  // namespace corvane::platform
