/*
 * Keeps the selected exchangeables in the order they were added. TryAdd and TryRemove ask the
 * rules and may refuse, Remove and Clear skip the rules, and Prune drops members that are no
 * longer alive. Every one of these paths changes the list before it tells anyone, and raises Added
 * or Removed last, so a handler finds the change already made.
 */
#include "player/exchange/TrackedObjectSet.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "player/exchange/ExchangeLogText.h"

namespace corvane {

using namespace corvane::platform;

bool TrackedObjectSet::Contains(const ExchangeableRef& object) const {
    // Compares identity, so a destroyed member that is not yet pruned still counts as contained.
    return std::find(runtime_->members.begin(), runtime_->members.end(), object) != runtime_->members.end();
}

void TrackedObjectSet::CollectRules() {
    for (const auto& rule : GetComponents<IRule<TrackedAddContext>>()) {
        addRules.Add(rule);
    }
    for (const auto& rule : GetComponents<IRule<TrackedRemoveContext>>()) {
        removeRules.Add(rule);
    }
}

bool TrackedObjectSet::TryAdd(const ExchangeableRef& object, const RaycastHit& hit) {
    if (object.IsNull()) {
        throw ArgumentNullError(kAddParameter);
    }
    // The selection view reads the live list, so the rules must run before push_back. With two
    // members it shows three, the candidate at index 2; after the push it would show the candidate
    // twice.
    const TrackedAddContext context{object, TrackedSelection(runtime_->members, object), hit};
    // The rules are asked first, also about an object that is already a member.
    if (!addRules.AllAccept(context) || Contains(object)) {
        LogNamed(kAddRefusedText, object, ExchangeLogText::kRefused);
        return false;
    }
    runtime_->members.push_back(object);
    // A destroyed object cannot be told; it is pruned in the next update.
    if (IExchangeable* target = object.Get()) {
        target->OnSelected(hit);
    }
    LogNamed(kAddedText, object, ExchangeLogText::kQuote);
    const ExchangeableRef added = object;
    Added.Raise(MemberView(&added, 1));
    return true;
}

bool TrackedObjectSet::TryRemove(const ExchangeableRef& object, const RaycastHit& hit) {
    if (object.IsNull()) {
        throw ArgumentNullError(kRemoveParameter);
    }
    const TrackedRemoveContext context{object, hit};
    if (!removeRules.AllAccept(context) || !Contains(object)) {
        LogNamed(kRemoveRefusedText, object, ExchangeLogText::kRefused);
        return false;
    }
    EraseMember(object);
    if (IExchangeable* target = object.Get()) {
        target->OnDeselected(hit);
    }
    LogNamed(kRemovedText, object, ExchangeLogText::kQuote);
    const ExchangeableRef removed = object;
    Removed.Raise(MemberView(&removed, 1));
    return true;
}

// Asks no rules and ignores an object that is not a member. With no hit to pass on, the object
// hears OnSelectionCleared, not OnDeselected.
void TrackedObjectSet::Remove(const ExchangeableRef& object) {
    if (object.IsNull()) {
        throw ArgumentNullError(kRemoveParameter);
    }
    if (!Contains(object)) {
        return;
    }
    EraseMember(object);
    if (IExchangeable* target = object.Get()) {
        target->OnSelectionCleared();
    }
    LogNamed(kRemovedText, object, ExchangeLogText::kQuote);
    const ExchangeableRef removed = object;
    Removed.Raise(MemberView(&removed, 1));
}

void TrackedObjectSet::Clear() {
    if (runtime_->members.empty()) {
        return;
    }
    // A list of its own per call: listeners and notifications may clear again.
    const std::vector<ExchangeableRef> former = runtime_->members;
    for (const ExchangeableRef& object : former) {
        // Erased one at a time: with members A, B and C, the set still holds B and C while A is
        // told.
        EraseMember(object);
        // A member destroyed earlier in the frame is not pruned yet; it cannot be told.
        if (IExchangeable* target = object.Get()) {
            target->OnSelectionCleared();
        }
        LogNamed(kRemovedText, object, ExchangeLogText::kQuote);
    }
    // One event for the whole batch: clearing three members raises Removed once, with all three.
    Removed.Raise(MemberView(former));
}

void TrackedObjectSet::CopyTo(std::span<ExchangeableRef> buffer) const {
    // The buffer's length is the number wanted. With five members, a buffer of three gets the
    // first three, while a buffer of six logs an error and stays unwritten.
    if (runtime_->members.size() < buffer.size()) {
        Debug::LogError(kCopyError, this);
        return;
    }
    std::copy_n(runtime_->members.begin(), buffer.size(), buffer.begin());
}

void TrackedObjectSet::Prune() {
    // The index advances only past a living member, because an erase moves the next one into the
    // same place: when B of A, B, C is dropped at 1, C is checked at 1 next. The size is read anew
    // each time, as a Removed handler may change the list.
    for (std::size_t i = 0; i < runtime_->members.size();) {
        if (runtime_->members[i].IsAlive()) {
            ++i;
            continue;
        }
        // Copied before the erase, which would overwrite or end the element that the event has to
        // name.
        const ExchangeableRef pruned = runtime_->members[i];
        runtime_->members.erase(runtime_->members.begin() + static_cast<std::ptrdiff_t>(i));
        Removed.Raise(MemberView(&pruned, 1));
    }
}

void TrackedObjectSet::Log(const std::string& message) const {
    if (logEnabled) {
        Debug::Log(kLogPrefix + message, this);
    }
}

void TrackedObjectSet::EraseMember(const ExchangeableRef& object) {
    const auto found = std::find(runtime_->members.begin(), runtime_->members.end(), object);
    // An absent object is tolerated, since a notification during Clear may already have removed
    // it.
    if (found != runtime_->members.end()) {
        runtime_->members.erase(found);
    }
}

void TrackedObjectSet::LogNamed(const char* text, const ExchangeableRef& object, const char* ending) const {
    // Checked here as well as in Log, so that no name is read and no text is built while logging
    // is off.
    if (logEnabled) {
        Log(text + object.LogName() + ending);
    }
}

}  // namespace corvane
