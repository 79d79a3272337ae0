#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/physics/RaycastHit.h"
#include "player/exchange/ExchangeableRef.h"
#include "player/exchange/TrackedAddContext.h"
#include "player/exchange/TrackedRemoveContext.h"
#include "player/exchange/UniqueList.h"

namespace corvane {

// The objects the player has marked for a pair exchange, in the order they were marked. Add and remove
// attempts pass the rule lists, notify the object and raise an event; direct removal and clearing consult no
// rule. Listeners and notifications run synchronously inside the calls.
class TrackedObjectSet : public platform::Behaviour {
public:
    // The members passed to the events: a read-only view valid only during the call (copy it to keep it).
    using MemberView = std::span<const ExchangeableRef>;

    static constexpr const char* kLogPrefix = "[Selection] ";
    static constexpr const char* kAddedText = "Added '";
    static constexpr const char* kRemovedText = "Removed '";
    static constexpr const char* kAddRefusedText = "Adding '";
    static constexpr const char* kRemoveRefusedText = "Removing '";
    static constexpr const char* kCopyError = "The selection holds fewer objects than the buffer has slots.";
    static constexpr const char* kAddParameter = "candidate";
    static constexpr const char* kRemoveParameter = "member";

    TrackedObjectSet() = default;

    platform::Event<MemberView> Added;
    platform::Event<MemberView> Removed;

    // Rules every add and remove attempt must pass; other components register theirs here.
    platform::ResetOnCopy<UniqueList<TrackedAddContext>> addRules;
    platform::ResetOnCopy<UniqueList<TrackedRemoveContext>> removeRules;

    // Configuration: gates the information lines.
    bool logEnabled = true;

    bool Contains(const ExchangeableRef& object) const;
    int Count() const { return static_cast<int>(runtime_->members.size()); }
    MemberView Members() const { return runtime_->members; }

    // Registers every rule component on this object: add rules first, then remove rules, each in component
    // order. A second call raises on the first duplicate.
    void CollectRules();

    // Rules first, then membership; a refusal logs and returns false. A null object raises an argument-null
    // error.
    bool TryAdd(const ExchangeableRef& object, const platform::RaycastHit& hit);
    bool TryRemove(const ExchangeableRef& object, const platform::RaycastHit& hit);
    // No rule consulted; a non-member is ignored silently.
    void Remove(const ExchangeableRef& object);
    // No rule consulted; Removed is raised once with all former members, after the set was emptied.
    void Clear();
    // Fills the buffer with the first members; with fewer members than slots logs an error and copies nothing.
    void CopyTo(std::span<ExchangeableRef> buffer) const;
    // Drops members that are gone, each with its own Removed and without notification or log.
    void Prune();
    void Log(const std::string& message) const;

    void Update() override { Prune(); }

private:
    void EraseMember(const ExchangeableRef& object);
    void LogNamed(const char* text, const ExchangeableRef& object, const char* ending) const;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::vector<ExchangeableRef> members{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
