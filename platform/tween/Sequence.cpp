/*
 * Forwards the building calls of a sequence handle to its SequenceCore. Each call asks Building
 * for the core, does nothing when it gets null, and returns the handle either way, so a chain
 * carries on past a call without effect. Whether the sequence may still change, and whether it
 * takes the tween, is decided in the core.
 */
#include "platform/tween/Sequence.h"

namespace corvane::platform {

SequenceCore* Sequence::Building(const char* operation) const {
    // The cast is unchecked: it relies on the handle having been constructed from a SequenceCore.
    return static_cast<SequenceCore*>(Valid(operation));
}

Sequence& Sequence::Append(const TweenBase& tween) {
    if (SequenceCore* core = Building("Append")) {
        core->Append(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const TweenBase& tween) {
    if (SequenceCore* core = Building("Join")) {
        core->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const TweenBase& tween) {
    if (SequenceCore* core = Building("Insert")) {
        // The core quotes the operation name in its warnings, and its Insert also serves Append
        // and Join.
        core->Insert(static_cast<double>(atPosition), tween.Core(), "Insert");
    }
    return *this;
}

Sequence& Sequence::Prepend(const TweenBase& tween) {
    if (SequenceCore* core = Building("Prepend")) {
        core->Prepend(tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* core = Building("AppendInterval")) {
        core->AppendInterval(static_cast<double>(seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (SequenceCore* core = Building("AppendCallback")) {
        core->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (SequenceCore* core = Building("InsertCallback")) {
        core->InsertCallback(static_cast<double>(atPosition), std::move(callback), "InsertCallback");
    }
    return *this;
}

}  // namespace corvane::platform
