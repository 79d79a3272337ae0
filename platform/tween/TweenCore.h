#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PlainTweenState.h"
#include "platform/tween/TweenTypes.h"

namespace corvane::platform {

class SequenceCore;
class TweenManager;
class TweenStore;
struct TimeState;

// The game callbacks of a tween; most tweens have none, so the core makes them on first use.
struct TweenCallbacks {
    TweenCallback onStart;         // first start, after any delay
    TweenCallback onPlay;          // each start from a stopped state (first start included), either direction
    TweenCallback onUpdate;        // each update that moved the tween
    TweenCallback onStepComplete;  // each loop completed while moving forward
    TweenCallback onComplete;      // the end reached forward
    TweenCallback onRewind;        // the start reached backward, or Rewind from elsewhere
    TweenCallback onKill;          // killed, by a call or by auto-kill
};

// How a move of a tween's clock treats game callbacks.
enum class TweenMoveMode {
    Update,  // the kit's update: every callback
    Jump,    // a control call (Goto, Complete, Rewind): completion callbacks and forward sequence callbacks
    Silent,  // internal repositioning (restart, loop wrap inside a sequence): none
};

// The value types whose tweens the kit steps on its short path (see TweenCore::plain); None for sequences and
// values of other types.
enum class PlainValue : unsigned char { None, Float, Int, Vector2, Vector3, Vector4, Color, Quaternion };

// Debug builds check that the short path and the general update agree wherever that is cheap to see.
#ifdef NDEBUG
inline constexpr bool kCheckShortPath = false;
#else
inline constexpr bool kCheckShortPath = true;
#endif

// Stops the program with `what` when a debug check of the short path fails: a wrong value would follow.
void ShortPathCheck(bool agrees, const char* what);

// The shared state and clock of one tween or sequence. Handles (Tween, ValueTween, Sequence) point at it; the
// TweenManager drives root tweens, a sequence drives the tweens inside it.
//
// The clock is the full position: seconds since the start, all loops laid end to end, 0 to FullDuration().
// Every move goes through MoveTo, which renders the position and raises the callbacks. A callback may control
// any tween, its own included; a move in progress stops as soon as a callback has killed the tween or issued a
// new command on its root (the latest command wins).
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore(float duration, Ease defaultEase);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- Settings --------------------------------------------------------------------------------------
    void SetEase(Ease ease);  // Unset means the kit's default ease at the tween's creation
    void SetEaseCurve(const AnimationCurve& curve);
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);  // any negative count loops forever; 0 counts as 1
    void SetAutoKill(bool autoKill) {
        SettingsChanged();
        autoKill_ = autoKill;
    }
    void SetTimeScale(float scale) {
        SettingsChanged();
        timeScale_ = scale;
    }
    void SetUpdate(UpdateType type, bool independent) {
        SettingsChanged();
        updateType_ = type;
        independentUpdate_ = independent;
    }
    // Binds the engine object the tween animates: once it is missing or destroyed the tween stops with a
    // warning (a tween inside a sequence just stops touching it). An empty slot means a missing target. The
    // warning names the object by `name` and its `type`, whose name is only worked out for the warning.
    void BindTarget(std::shared_ptr<ObjectSlot> slot, std::string name, const std::type_info* type);

    // The game callbacks, made on first use.
    TweenCallbacks& Callbacks();

    // ---- State -----------------------------------------------------------------------------------------
    bool active() const { return active_; }
    bool nested() const { return nested_; }
    bool startedUp() const { return startedUp_; }
    bool complete() const { return complete_; }
    bool backwards() const { return backwards_; }
    // A tween inside a sequence plays when its outermost sequence does.
    bool IsPlaying();
    float timeScale() const { return timeScale_; }
    UpdateType updateType() const { return updateType_; }
    bool independentUpdate() const { return independentUpdate_; }
    int loops() const { return loops_; }
    double duration() const { return duration_; }
    // Every loop; infinite for endless loops.
    double FullDuration() const {
        if (loops_ < 0) {
            return duration_ > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
        return duration_ * loops_;
    }
    double fullPosition() const { return Position(); }
    float ElapsedPercentage(bool includeLoops) const;
    // True while the tween is attached to its kit's store and stepped there (see PlainTweenState): a root value
    // tween playing forward inside its span, with no callback that runs per move. Every command and setting
    // goes through SettingsChanged, which detaches it; the kit attaches it again after a general update when it
    // qualifies.
    bool plain() const { return store_ != nullptr; }
    bool QualifiesPlain() const;
    // What a pass of update kind `type` at `time` advances the tween by (its own time scale applied), or a
    // negative value for none. A tween counts from the game time at which it was created or set playing, as a
    // timed wait does: one that set out during this frame (a fixed tween: this fixed step, or this frame before
    // the fixed steps) waits for the next; a normal or late tween that set out in one of this frame's fixed
    // steps gets the game time since that step.
    double PassDelta(UpdateType type, const TimeState& time, double scaled, double unscaled) const;
    // The tween's share of a frame: scaled or unscaled time, times its own scale.
    double FrameDelta(double scaled, double unscaled) const {
        return (independentUpdate_ ? unscaled : scaled) * std::max(0.0f, timeScale_);
    }

    // ---- Control of root tweens (the handles refuse these for tweens inside a sequence) -------------------
    // Advances a playing tween by deltaTime seconds of its own clock (its time scale already applied).
    void Update(double deltaTime);
    void Play();
    void Pause() {
        SettingsChanged();
        playing_ = false;
    }
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    void Complete();
    void Kill(bool complete);
    void Goto(double position, bool andPlay);

    // Drops every game function (getters, setters, callbacks) so that a handle captured in one cannot keep the
    // tween alive; the kit calls it once a killed tween has left its lists.
    virtual void ReleaseFunctions();
    // Inactive at once, without callbacks; a sequence takes its tweens with it.
    virtual void KillTree();

protected:
    friend class SequenceCore;

    // Reads the start values; game code inside may throw (handled by the caller).
    virtual void DoStartup() = 0;
    // Shows the tween at full position `to`, coming from `from`.
    virtual void Render(double from, double to, bool forward, TweenMoveMode mode) = 0;

    // Loop index and position inside that loop of a full position; the very end belongs to the last loop.
    void SplitPosition(double full, long long& loop, double& local) const;
    // The ease applied to the time fraction of a full position (yoyo loops mirrored); zero-length tweens jump.
    float EasedFraction(double full, bool forward) const;
    float EvaluateOwnEase(float t) const;
    bool IsLinear() const { return !curve_ && ease_ == Ease::Linear; }

    // The one way into a change of the tween's settings or state: every setting and command calls it first, so
    // that the short path (and the copy of the settings the kit keeps for it) never outlives a change.
    void SettingsChanged() {
        if (store_ != nullptr) {
            Detach();
        }
    }
    // Writes the start and end values and the setter into a plain state (see PlainTweenState).
    virtual void FillPlainValues(PlainTweenState& state) const;

    TweenCore& Root() { return nested_ ? NestedRoot() : *this; }
    unsigned MoveSerial() { return Root().moveSerial_; }
    // True once the move that read `serial` must stop: the tween died or its root took a new command.
    bool Interrupted(unsigned serial) { return !active_ || Root().moveSerial_ != serial; }
    void Fire(TweenCallback TweenCallbacks::*which);
    void FireCallback(const TweenCallback& callback);
    Object* TargetObject() const;
    // No target bound, or a live one.
    bool TargetUsable() const {
        return !targetLost_ && (!hasTarget_ || (targetSlot_ && targetSlot_->object != nullptr));
    }

    Ease defaultEase_ = Ease::OutQuad;
    PlainValue plainValue_ = PlainValue::None;

private:
    friend class TweenStore;
    friend class TweenManager;

    // The clock: the store's copy while attached, else the tween's own.
    double Position() const;
    void Detach();
    // A plain state of the tween as it is now (attached, its position included).
    void FillPlainState(PlainTweenState& state) const;
    void UpdateClock(double deltaTime);
    // OnUpdate, then OnStepComplete per loop completed; false once the move was interrupted.
    bool RaiseMoved(unsigned serial, long long loopsCompleted);
    void RaiseMovedAfterRender(unsigned serial, double from, double to);
    // After a short-path frame whose setter detached the tween (a callback added, say): what the general move
    // raises, unless the setter also issued a command.
    void RaiseMovedAfterPlainChange(double from, double to) { RaiseMovedAfterRender(serialAtDetach_, from, to); }
    void MoveTo(double to, bool forward, TweenMoveMode mode);
    // Moves a tween inside a sequence to `local` seconds of its span (its delay included).
    void MoveNested(double local, bool forward, TweenMoveMode mode);
    bool Startup(TweenMoveMode mode);
    bool CanMove(bool backwards) const;
    long long LoopsDone(double full) const;
    // True while the target (if any) is alive; a lost target is reported once.
    bool EnsureTarget() { return TargetUsable() || CheckTarget(); }
    bool CheckTarget();
    void ReportFailure(std::exception_ptr error);
    void Abandon();
    void KillNow();
    TweenCore& NestedRoot();
    // Notes the current frame and fixed step as the moment the tween set out (see PlayedDuring).
    void MarkPlayed();

    std::unique_ptr<TweenCallbacks> callbacks_;
    double delay_ = 0.0;
    double elapsedDelay_ = 0.0;
    bool autoKill_ = true;
    std::string targetName_;
    const std::type_info* targetType_ = nullptr;
    // The sequence holding the tween; that sequence clears it when it goes, so it is never left dangling.
    TweenCore* parent_ = nullptr;

    std::shared_ptr<const AnimationCurve> curve_;
    std::shared_ptr<ObjectSlot> targetSlot_;
    int loops_ = 1;
    UpdateType updateType_ = UpdateType::Normal;
    bool independentUpdate_ = false;
    bool hasTarget_ = false;
    bool targetLost_ = false;
    bool active_ = true;
    bool playing_ = true;
    bool playPending_ = true;
    bool backwards_ = false;
    bool complete_ = false;
    bool startedUp_ = false;
    bool delayComplete_ = true;
    bool nested_ = false;

protected:
    double duration_ = 0.0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;

private:
    double fullPosition_ = 0.0;
    float timeScale_ = 1.0f;
    long long playedFrame_ = -1;
    double playedFixedTime_ = -1.0;  // the fixed step it set out in; negative when outside fixed steps
    unsigned moveSerial_ = 0;
    unsigned serialAtDetach_ = 0;  // the move serial when the tween last left its store
    std::uint32_t storeIndex_ = 0;
    TweenStore* store_ = nullptr;  // set while attached
};

}  // namespace corvane::platform
