#pragma once

#include <memory>
#include <utility>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenTypes.h"

namespace corvane::platform {

// A handle to a tween or sequence of the kit: a small copyable value that game code keeps in fields. Copies
// share the tween. The handle tests false once the tween is killed (and when empty, like a missing tween).
//
// Queries and control calls on a tween that is not valid (empty or killed) log a warning and do nothing
// (queries answer false or 0); IsActive never warns. Control calls on a tween inside a sequence are refused
// with a warning: the sequence controls it. Settings on an invalid tween are ignored silently.
class TweenBase {
public:
    bool IsActive() const { return core_ && core_->active(); }
    explicit operator bool() const { return IsActive(); }
    // No tween at all (what a shortcut returns when it makes none).
    bool IsEmpty() const { return !core_; }

    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Elapsed time over duration, of all loops or of the current one.
    float ElapsedPercentage(bool includeLoops = true) const;
    // Seconds of one loop or of all of them (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    // The tween's own time scale (1 by default); readable on a killed tween, as a plain field would be.
    float timeScale() const;

    void PlayForward() const;
    void PlayBackwards() const;
    // Back to the start values and playing forward; OnRewind does not run.
    void Restart(bool includeDelay = true) const;
    // Back to the start values, paused; OnRewind runs when the tween had moved.
    void Rewind(bool includeDelay = true) const;
    // Jumps to the end: end values, OnComplete, then auto-kill. No effect on endless loops.
    void Complete() const;
    // Kills the tween (OnKill); with complete, completes it first (end values, OnComplete).
    void Kill(bool complete = false) const;
    // Jumps to `position` seconds (all loops laid end to end) and pauses there, or plays on with andPlay.
    // Landing on the end completes the tween (OnComplete, then auto-kill).
    void Goto(float position, bool andPlay = false) const;

    // Awaitable in a routine: the wait ends when the tween completes or is killed (at once for an empty one).
    CustomWait ToWait() const;

    const std::shared_ptr<TweenCore>& Core() const { return core_; }
    friend bool operator==(const TweenBase& a, const TweenBase& b) { return a.core_ == b.core_; }

protected:
    TweenBase() = default;
    explicit TweenBase(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // The core of a valid tween; otherwise a warning naming the operation and nullptr.
    TweenCore* Valid(const char* operation) const;
    // As Valid, and also refuses a tween inside a sequence.
    TweenCore* Controllable(const char* operation) const;
    // The core of a live tween for a settings call, or nullptr (silently).
    TweenCore* Settable() const { return IsActive() ? core_.get() : nullptr; }

    void ApplyEase(int ease) const;
    void ApplyTarget(const std::shared_ptr<ObjectSlot>& slot, const Object* object) const;
    void PlayNow() const;
    void PauseNow() const;

    std::shared_ptr<TweenCore> core_;
};

// The chainable settings of every handle kind; each returns the handle itself.
template <class Self>
class TweenHandle : public TweenBase {
public:
    Self& SetEase(Ease ease) { return SetEase(static_cast<int>(ease)); }
    // An ease id from content; an unknown id logs a warning and keeps the default ease.
    Self& SetEase(int ease) {
        ApplyEase(ease);
        return Me();
    }
    Self& SetEase(const AnimationCurve& curve) {
        if (TweenCore* core = Settable()) {
            core->SetEaseCurve(curve);
        }
        return Me();
    }
    // Seconds before the tween starts; only before it has started.
    Self& SetDelay(float seconds) {
        if (TweenCore* core = Settable()) {
            core->SetDelay(seconds);
        }
        return Me();
    }
    // -1 loops forever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (TweenCore* core = Settable()) {
            core->SetLoops(loops, type);
        }
        return Me();
    }
    // On (the default): the tween is killed when it completes. Off: it stays, complete, and can be replayed.
    Self& SetAutoKill(bool autoKill = true) {
        if (TweenCore* core = Settable()) {
            core->SetAutoKill(autoKill);
        }
        return Me();
    }
    // Multiplies the time the tween receives; a sequence's scale carries its tweens. Negative counts as 0.
    Self& SetTimeScale(float scale) {
        if (core_) {
            core_->SetTimeScale(scale);
        }
        return Me();
    }
    Self& SetUpdate(UpdateType type, bool independentUpdate = false) {
        if (TweenCore* core = Settable()) {
            core->SetUpdate(type, independentUpdate);
        }
        return Me();
    }
    // Normal update, on unscaled time when independentUpdate (time scale 0 does not stop it).
    Self& SetUpdate(bool independentUpdate) { return SetUpdate(UpdateType::Normal, independentUpdate); }
    // The engine object the tween animates: once it is missing or destroyed the tween stops with a warning.
    template <class T>
    Self& SetTarget(const Ref<T>& target) {
        ApplyTarget(target.Slot(), target.GetObject());
        return Me();
    }

    Self& OnStart(TweenCallback callback) { return Set(&TweenCallbacks::onStart, std::move(callback)); }
    Self& OnPlay(TweenCallback callback) { return Set(&TweenCallbacks::onPlay, std::move(callback)); }
    Self& OnUpdate(TweenCallback callback) { return Set(&TweenCallbacks::onUpdate, std::move(callback)); }
    Self& OnStepComplete(TweenCallback callback) { return Set(&TweenCallbacks::onStepComplete, std::move(callback)); }
    Self& OnComplete(TweenCallback callback) { return Set(&TweenCallbacks::onComplete, std::move(callback)); }
    Self& OnRewind(TweenCallback callback) { return Set(&TweenCallbacks::onRewind, std::move(callback)); }
    Self& OnKill(TweenCallback callback) { return Set(&TweenCallbacks::onKill, std::move(callback)); }

    // Plays in the current direction from a stopped state (OnPlay runs in the kit's next update).
    Self& Play() {
        PlayNow();
        return Me();
    }
    Self& Pause() {
        PauseNow();
        return Me();
    }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> core) : TweenBase(std::move(core)) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& Set(TweenCallback TweenCallbacks::*field, TweenCallback callback) {
        if (TweenCore* core = Settable()) {
            core->Callbacks().*field = std::move(callback);
        }
        return Me();
    }
};

// Any tween or sequence, as game code stores it.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    Tween(std::nullptr_t) {}                                      // NOLINT(google-explicit-constructor)
    Tween(const TweenBase& other) : TweenHandle(other.Core()) {}  // NOLINT(google-explicit-constructor)
    explicit Tween(std::shared_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
};

}  // namespace corvane::platform
