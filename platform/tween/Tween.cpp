/*
 * Forwards the calls on a tween handle to the core it shares, after checking that the core may
 * take them. Queries go through Valid, control calls through Controllable, which adds the refusal
 * of nested tweens, and settings through Settable, which stays silent. A refusal comes back as
 * nullptr, so the callers test the pointer and fall back to false, 0 or no action.
 */
#include "platform/tween/Tween.h"

#include <string>
#include <typeinfo>

#include "platform/core/Debug.h"

namespace corvane::platform {

TweenCore* TweenBase::Valid(const char* operation) const {
    if (IsActive()) {
        return core_.get();
    }
    Debug::LogWarning(std::string("Tween ") + operation + ": the tween is not valid (" +
                      (core_ ? "it was killed" : "there is none") + ")");
    return nullptr;
}

TweenCore* TweenBase::Controllable(const char* operation) const {
    TweenCore* core = Valid(operation);
    if (core != nullptr && core->nested()) {
        Debug::LogWarning(std::string("Tween ") + operation +
                          " ignored: the tween is inside a sequence; control the sequence instead");
        return nullptr;
    }
    return core;
}

bool TweenBase::IsPlaying() const {
    TweenCore* core = Valid("IsPlaying");
    return core != nullptr && core->IsPlaying();
}

bool TweenBase::IsComplete() const {
    TweenCore* core = Valid("IsComplete");
    return core != nullptr && core->complete();
}

bool TweenBase::IsBackwards() const {
    TweenCore* core = Valid("IsBackwards");
    return core != nullptr && core->backwards();
}

float TweenBase::ElapsedPercentage(bool includeLoops) const {
    TweenCore* core = Valid("ElapsedPercentage");
    return core != nullptr ? core->ElapsedPercentage(includeLoops) : 0.0f;
}

float TweenBase::Duration(bool includeLoops) const {
    TweenCore* core = Valid("Duration");
    if (core == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? core->FullDuration() : core->duration());
}

// Tests core_ and not IsActive, so a killed tween still answers; on an empty handle Valid is
// called for its warning alone.
float TweenBase::timeScale() const {
    if (!core_) {
        Valid("timeScale");
        return 0.0f;
    }
    return core_->timeScale();
}

void TweenBase::PlayForward() const {
    if (TweenCore* core = Controllable("PlayForward")) {
        core->PlayForward();
    }
}

void TweenBase::PlayBackwards() const {
    if (TweenCore* core = Controllable("PlayBackwards")) {
        core->PlayBackwards();
    }
}

void TweenBase::Restart(bool includeDelay) const {
    if (TweenCore* core = Controllable("Restart")) {
        core->Restart(includeDelay);
    }
}

void TweenBase::Rewind(bool includeDelay) const {
    if (TweenCore* core = Controllable("Rewind")) {
        core->Rewind(includeDelay);
    }
}

void TweenBase::Complete() const {
    if (TweenCore* core = Controllable("Complete")) {
        core->Complete();
    }
}

void TweenBase::Kill(bool complete) const {
    if (TweenCore* core = Controllable("Kill")) {
        // The handle keeps the core alive while its callbacks run.
        const std::shared_ptr<TweenCore> keep = core_;
        // A callback may assign another tween to this very handle and so drop core_; keep still
        // owns the core until Kill returns.
        core->Kill(complete);
    }
}

void TweenBase::Goto(float position, bool andPlay) const {
    if (TweenCore* core = Controllable("Goto")) {
        core->Goto(static_cast<double>(position), andPlay);
    }
}

CustomWait TweenBase::ToWait() const {
    // The predicate is true while the wait goes on. It captures its own shared_ptr, so it does not
    // depend on the handle; a paused tween keeps it waiting.
    return CustomWait{[core = core_] { return core && core->active() && !core->complete(); }};
}

void TweenBase::ApplyEase(int ease) const {
    TweenCore* core = Settable();
    if (core == nullptr) {
        return;
    }
    // The range is checked before the cast, so no id outside 0 to kLastEase is turned into an
    // Ease.
    if (ease < 0 || ease > kLastEase) {
        Debug::LogWarning("Tween SetEase: unknown ease " + std::to_string(ease) + "; the default ease stays");
        core->SetEase(Ease::Unset);
        return;
    }
    core->SetEase(static_cast<Ease>(ease));
}

void TweenBase::ApplyTarget(const std::shared_ptr<ObjectSlot>& slot, const Object* object) const {
    if (TweenCore* core = Settable()) {
        if (object != nullptr) {
            // Name and type are taken now, while the object exists, for the warning given after
            // its destruction.
            core->BindTarget(slot, object->name(), &typeid(*object));
        } else {
            // A null target is still bound, with an empty slot: the core then has a target that is
            // missing, unlike a tween that was given none.
            core->BindTarget(nullptr, std::string(), nullptr);
        }
    }
}

void TweenBase::PlayNow() const {
    if (TweenCore* core = Controllable("Play")) {
        core->Play();
    }
}

void TweenBase::PauseNow() const {
    if (TweenCore* core = Controllable("Pause")) {
        core->Pause();
    }
}

}  // namespace corvane::platform
