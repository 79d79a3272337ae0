/*
 * Keeps the runtime record of posted sound events and calls their end callbacks. Post() logs an
 * accepted event and puts it on the playing list. An entry leaves that list through End() or when
 * Step() finds its length has run out, and both routes lead into one queue of ended events. Step()
 * empties that queue once per sound phase, so a callback runs from the frame step and not from
 * inside Post() or End(). Values per object live beside this and are dropped in the same step.
 */
#include "platform/sound/SoundEngineState.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/sound/SoundBank.h"

namespace corvane::platform {

SoundEngineState::SoundEngineState() {
    // The hook captures this, so the object must stay at its address; the deleted copy operations
    // ensure that.
    hook_ = Engine::Current().AddPhaseHook(FramePhase::Sound, [this] { Step(); });
}

SoundEngineState& SoundEngineState::Current() {
    return Engine::Current().Service<SoundEngineState>();
}

double SoundEngineState::Now() {
    return Engine::Current().Time().realtimeSinceStartup;
}

PlayingId SoundEngineState::Post(std::uint32_t eventId, const std::string& requestedName,
                                 const Ref<GameObject>& gameObject, std::uint32_t flags, SoundEventCallback callback,
                                 SoundCookie cookie) {
    const auto event = events.find(eventId);
    if (event == events.end()) {
        // No bank entry exists here, so the caller's requested name is all the warning can show.
        // Both refusals return before an id is used or anything is logged.
        Debug::LogWarning("Sound engine: event \"" + requestedName + "\" is not in the sound bank; post refused");
        return kInvalidPlayingId;
    }
    if (!gameObject) {
        Debug::LogWarning("Sound engine: event \"" + event->second.name + "\" posted on no game object; post refused");
        return kInvalidPlayingId;
    }
    PlayingId id = nextPlayingId_++;
    // The counter can wrap round to the reserved invalid value; that one is skipped so an accepted
    // post never looks refused.
    if (id == kInvalidPlayingId) {
        id = nextPlayingId_++;
    }
    Playing entry;
    entry.post = SoundPost{id, event->second.name, eventId, gameObject, flags};
    entry.callback = std::move(callback);
    entry.cookie = std::move(cookie);
    entry.startSeconds = Now();
    entry.lengthMs = event->second.lengthMs;
    posts.push_back(entry.post);
    playing.push_back(std::move(entry));
    return id;
}

// The pointer goes into a vector: a later Post(), End() or Step() may invalidate it.
SoundEngineState::Playing* SoundEngineState::Find(PlayingId playingId) {
    for (auto& entry : playing) {
        if (entry.post.playingId == playingId) {
            return &entry;
        }
    }
    return nullptr;
}

void SoundEngineState::End(PlayingId playingId) {
    const auto it = std::find_if(playing.begin(), playing.end(),
                                 [playingId](const Playing& entry) { return entry.post.playingId == playingId; });
    // An unknown or already ended id is ignored, so ending twice queues one callback.
    if (it == playing.end()) {
        return;
    }
    ended_.push_back(std::move(*it));
    playing.erase(it);
}

SoundEngineState::ObjectValues* SoundEngineState::ValuesOf(const Ref<GameObject>& gameObject, bool create) {
    const GameObject* object = gameObject.Get();
    if (object == nullptr) {
        return nullptr;
    }
    const int key = object->GetInstanceID();
    auto it = objects_.find(key);
    if (it == objects_.end()) {
        if (!create) {
            return nullptr;
        }
        it = objects_.emplace(key, ObjectValues{}).first;
        // The weak slot lets Step() notice that the object is gone without keeping the slot alive.
        it->second.slot = object->Slot();
    }
    return &it->second;
}

void SoundEngineState::Step() {
    const double now = Now();
    std::vector<Playing> finished;
    for (auto it = playing.begin(); it != playing.end();) {
        // An event of 1500 ms started at 10.0 s ends in the first step at or after 11.5 s. Endless
        // events leave only through End().
        if (it->lengthMs != SoundBank::kEndless && (now - it->startSeconds) * 1000.0 >= it->lengthMs) {
            finished.push_back(std::move(*it));
            it = playing.erase(it);
        } else {
            ++it;
        }
    }
    // Sorts by end time, not post order: 500 ms from 1.0 s (ends at 1500) comes before 2000 ms
    // from 0.5 s (ends at 2500). Ties keep post order. Events already queued by End() stay ahead
    // of these.
    std::stable_sort(finished.begin(), finished.end(), [](const Playing& a, const Playing& b) {
        return a.startSeconds * 1000.0 + a.lengthMs < b.startSeconds * 1000.0 + b.lengthMs;
    });
    ended_.insert(ended_.end(), std::make_move_iterator(finished.begin()), std::make_move_iterator(finished.end()));

    // Callbacks may post and stop: ends they cause are delivered in the next step.
    std::vector<Playing> deliver;
    deliver.swap(ended_);
    // Looping over the local list keeps entry valid when a callback's End() appends to ended_.
    // These entries have already left playing, so Find() returns null for their ids.
    for (const auto& entry : deliver) {
        if ((entry.post.flags & SoundCallbackType::kEndOfEvent) == 0 || !entry.callback) {
            continue;
        }
        SoundEventCallbackInfo info;
        info.playingID = entry.post.playingId;
        info.eventID = entry.post.eventId;
        info.gameObject = entry.post.gameObject;
        Engine::Guard(entry.post.gameObject.Get(),
                      [&entry, &info] { entry.callback(entry.cookie, SoundCallbackType::kEndOfEvent, info); });
    }

    for (auto it = objects_.begin(); it != objects_.end();) {
        const auto slot = it->second.slot.lock();
        if (!slot || slot->object == nullptr) {
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace corvane::platform
