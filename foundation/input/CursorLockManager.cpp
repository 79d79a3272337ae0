/*
 * Decides which cursor mode wins among the requests of several owners. AddLock and RemoveLock find
 * the manager through Instance, change the slot list, and call Recompute only when an entry was
 * really added or removed. Recompute takes the winner from EffectiveMode and passes it to the
 * engine's cursor. The slots and the free list belong together: an index is in the free list
 * exactly while its slot is empty.
 */
#include "foundation/input/CursorLockManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"

namespace corvane {

using platform::CursorLockMode;

namespace {
const char* ModeName(CursorLockMode mode) {
    switch (mode) {
        case CursorLockMode::Locked:
            return "Locked";
        case CursorLockMode::Confined:
            return "Confined";
        case CursorLockMode::None:
            break;
    }
    return "None";
}

int OwnerId(const platform::Ref<platform::Object>& owner) {
    // A destroyed owner keeps its identity, so its request can still be removed.
    if (owner.IsEmpty()) {
        throw platform::ArgumentNullError("owner");
    }
    return owner.Slot()->instanceId;
}
}  // namespace

const std::string CursorLockManager::Prefix = "[CursorLock] ";

void CursorLockManager::AddLock(const platform::Ref<platform::Object>& owner, CursorLockMode mode, int priority) {
    // The manager is looked up before the owner is checked, so an empty owner raises no error
    // while there is no manager.
    auto manager = Instance();
    if (!manager) {
        return;
    }
    const int ownerId = OwnerId(owner);
    if (manager->Find(ownerId) != nullptr) {
        platform::Debug::LogWarning(Prefix + "This owner already holds a cursor lock request; remove it first.",
                                    owner.Get());
        return;
    }
    manager->Insert(Entry{ownerId, owner, CursorLockRequest(mode, priority)});
    manager->Recompute();
}

void CursorLockManager::RemoveLock(const platform::Ref<platform::Object>& owner) {
    auto manager = Instance();
    if (!manager) {
        return;
    }
    if (manager->Erase(OwnerId(owner))) {
        manager->Recompute();
    }
}

void CursorLockManager::OnDestroy() {
    Unregister();
    // Both lists are cleared together, since a leftover free index would point past the end of the
    // emptied slots.
    runtime_->slots.clear();
    runtime_->freeSlots.clear();
    platform::Cursor::SetLockState(CursorLockMode::None);
}

CursorLockManager::Entry* CursorLockManager::Find(int ownerId) {
    for (auto& slot : runtime_->slots) {
        if (slot && slot->ownerId == ownerId) {
            // Points into the vector, so a later Insert may invalidate it.
            return &*slot;
        }
    }
    return nullptr;
}

void CursorLockManager::Insert(Entry entry) {
    if (runtime_->freeSlots.empty()) {
        runtime_->slots.emplace_back(std::move(entry));
        return;
    }
    // With slots A, B, C and B erased, the free list holds 1, so the next entry lands between A
    // and C.
    runtime_->slots[runtime_->freeSlots.back()].emplace(std::move(entry));
    runtime_->freeSlots.pop_back();
}

bool CursorLockManager::Erase(int ownerId) {
    for (std::size_t i = 0; i < runtime_->slots.size(); ++i) {
        if (runtime_->slots[i] && runtime_->slots[i]->ownerId == ownerId) {
            // Emptied in place rather than removed from the vector, which keeps the indices in the
            // free list valid.
            runtime_->slots[i].reset();
            runtime_->freeSlots.push_back(i);
            return true;
        }
    }
    return false;
}

CursorLockMode CursorLockManager::EffectiveMode() const {
    std::vector<CursorLockRequest> requests;
    for (const auto& slot : runtime_->slots) {
        if (slot) {
            requests.push_back(slot->request);
        }
    }
    if (requests.empty()) {
        return CursorLockMode::None;
    }
    if (requests.size() == 1) {
        return requests.front().Mode;
    }
    // Starts from a real request rather than 0, so priorities that are all negative still give the
    // right top.
    int top = requests.front().Priority;
    for (const auto& request : requests) {
        top = std::max(top, request.Priority);
    }
    // Groups of the top-priority requests by mode, in order of first appearance; the largest wins and a tie
    // goes to the earlier group.
    std::vector<std::pair<CursorLockMode, int>> groups;
    for (const auto& request : requests) {
        if (request.Priority != top) {
            continue;
        }
        auto group =
            std::find_if(groups.begin(), groups.end(), [&request](const auto& g) { return g.first == request.Mode; });
        if (group == groups.end()) {
            groups.emplace_back(request.Mode, 1);
        } else {
            ++group->second;
        }
    }
    // Locked 5, Confined 5, Confined 5 and None 1 give top 5 and the groups Locked 1, Confined 2,
    // so Confined wins. The sort must be stable, or a tie would lose its slot order.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return groups.front().first;
}

void CursorLockManager::Recompute() {
    const CursorLockMode mode = EffectiveMode();
    platform::Debug::Log(Prefix + "Cursor mode: " + ModeName(mode), this);
    platform::Cursor::SetLockState(mode);
    platform::Cursor::SetVisible(mode != CursorLockMode::Locked);
}

}  // namespace corvane
