#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"
#include "foundation/input/CursorLockRequest.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"

namespace corvane {

// Arbitrates the cursor between independent requesters: each owner holds at most one request (mode and
// priority); the effective mode is applied to the engine's cursor and logged whenever the requests change.
// Found by search through Singleton (it does not register itself).
class CursorLockManager : public Singleton<CursorLockManager> {
public:
    static const std::string Prefix;

    CursorLockManager() = default;

    // Without a live manager both do nothing. A second request from the same owner is refused with a warning
    // (the first stays); an empty owner raises an argument-null error. Owners are not watched: one destroyed
    // without removing its request keeps it.
    static void AddLock(const platform::Ref<platform::Object>& owner, platform::CursorLockMode mode, int priority);
    static void RemoveLock(const platform::Ref<platform::Object>& owner);

    void OnDestroy() override;

private:
    struct Entry {
        int ownerId;
        platform::Ref<platform::Object> owner;
        CursorLockRequest request;
    };

    // Entries keep slot order: appended at the end; a removal frees its slot and the next addition takes the
    // most recently freed one. Ties between modes follow this order.
    Entry* Find(int ownerId);
    void Insert(Entry entry);
    bool Erase(int ownerId);

    platform::CursorLockMode EffectiveMode() const;
    void Recompute();

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::vector<std::optional<Entry>> slots{};
        std::vector<std::size_t> freeSlots{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
