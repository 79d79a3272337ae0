/*
 * Runs a tween's clock through delay, startup, loops and end, and raises its callbacks on the way.
 * UpdateClock, the jumps (Goto, Complete, Rewind, Restart) and MoveNested all end in MoveTo, which
 * starts the tween if needed, renders the new position and then fires what is due. Callbacks may
 * kill or move the tween again, so a new move increments moveSerial_ and the running one asks
 * Interrupted before it goes on. While the tween is attached to a store its position lives there,
 * and Detach brings it back into fullPosition_.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/tween/EaseFormulas.h"
#include "platform/tween/TweenStore.h"

namespace corvane::platform {

namespace {
// Less than this is no time at all: what the fixed steps' tolerance leaves in their accumulator.
constexpr double kNoTime = 1e-9;
}  // namespace

// A failed check ends the process: the message goes to stderr and abort follows, so nothing after
// the call runs.
void ShortPathCheck(bool agrees, const char* what) {
    if (!agrees) {
        std::fprintf(stderr, "Tween short path: %s\n", what);
        std::abort();
    }
}

TweenCore::TweenCore(float duration, Ease defaultEase)
    : defaultEase_(defaultEase), duration_(std::max(0.0, static_cast<double>(duration))), ease_(defaultEase) {
    // Creation counts as setting out, so a normal update later in the same frame does not charge
    // the tween for time before it existed.
    MarkPlayed();
}

TweenCore::~TweenCore() = default;

// ---- Settings -------------------------------------------------------------------------------------------

void TweenCore::SetEase(Ease ease) {
    SettingsChanged();
    ease_ = ease == Ease::Unset ? defaultEase_ : ease;
    // EvaluateOwnEase prefers a curve over ease_, so one left here would hide the new ease.
    curve_.reset();
}

void TweenCore::SetEaseCurve(const AnimationCurve& curve) {
    SettingsChanged();
    curve_ = std::make_shared<const AnimationCurve>(curve);
    ease_ = Ease::INTERNAL_Custom;
}

void TweenCore::SetDelay(float seconds) {
    SettingsChanged();
    if (nested_) {
        Debug::LogWarning("Tween SetDelay ignored: the tween is inside a sequence, whose layout is fixed");
        return;
    }
    if (startedUp_) {
        return;
    }
    // A new delay is counted from zero: with 0.5 s of a 1 s delay already waited, SetDelay(2)
    // waits another 2 s.
    delay_ = std::max(0.0, static_cast<double>(seconds));
    elapsedDelay_ = 0.0;
    delayComplete_ = delay_ <= 0.0;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    SettingsChanged();
    if (nested_) {
        Debug::LogWarning("Tween SetLoops ignored: the tween is inside a sequence, whose layout is fixed");
        return;
    }
    // -3 becomes -1 (endless), 0 becomes 1, and 3 stays 3.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

void TweenCore::BindTarget(std::shared_ptr<ObjectSlot> slot, std::string name, const std::type_info* type) {
    SettingsChanged();
    // Set for an empty slot too, so that CheckTarget can tell a missing target from a tween that
    // has none.
    hasTarget_ = true;
    targetLost_ = false;
    targetSlot_ = std::move(slot);
    // Tests the member, since the parameter is empty after the move above.
    targetName_ = targetSlot_ ? std::move(name) : std::string();
    targetType_ = targetSlot_ ? type : nullptr;
}

// ---- State ----------------------------------------------------------------------------------------------

bool TweenCore::IsPlaying() {
    // The root answers for a nested tween, whose own playing_ is left alone by MoveTo.
    return Root().playing_ && Root().active_;
}

float TweenCore::ElapsedPercentage(bool includeLoops) const {
    if (duration_ <= 0.0) {
        return complete_ ? 1.0f : 0.0f;
    }
    const double position = Position();
    // Endless tweens have no total, so they fall through to the current loop. With duration 2, 3
    // loops and position 2.5 this gives 2.5 / 6, and without includeLoops 0.5 / 2 = 0.25.
    if (includeLoops && loops_ > 0) {
        return static_cast<float>(position / FullDuration());
    }
    long long loop = 0;
    double local = 0.0;
    SplitPosition(position, loop, local);
    return static_cast<float>(local / duration_);
}

// Splits a position over all loops into a loop index and the time inside it. With duration 2 and 3
// loops, 5 gives loop 2 at 1, and 4 gives loop 2 at 0. The very end, 6, gives loop 2 at 2 and not
// loop 3 at 0, so a finished tween rests on its last loop's end.
void TweenCore::SplitPosition(double full, long long& loop, double& local) const {
    if (loops_ == 1 || duration_ <= 0.0) {
        loop = 0;
        local = std::clamp(full, 0.0, duration_);
        return;
    }
    if (loops_ > 0 && full >= FullDuration()) {
        loop = loops_ - 1;
        local = duration_;
        return;
    }
    loop = static_cast<long long>(std::floor(full / duration_));
    local = std::clamp(full - static_cast<double>(loop) * duration_, 0.0, duration_);
}

// Counts the loop ends reached by a position; the difference of two results is the number of step
// callbacks due. The end is handled apart, so rounding in the division cannot lose the last loop.
long long TweenCore::LoopsDone(double full) const {
    if (duration_ <= 0.0) {
        return 0;
    }
    if (loops_ > 0 && full >= FullDuration()) {
        return loops_;
    }
    return static_cast<long long>(std::floor(full / duration_));
}

float TweenCore::EvaluateOwnEase(float t) const {
    return curve_ ? EvaluateCurveEase(*curve_, t) : EvaluateEaseInline(ease_, t);
}

float TweenCore::EasedFraction(double full, bool forward) const {
    if (duration_ <= 0.0) {
        // With no length, start and end share position 0, so the direction picks the value.
        return forward ? 1.0f : 0.0f;
    }
    long long loop = 0;
    double local = 0.0;
    SplitPosition(full, loop, local);
    double t = local / duration_;
    // Odd loops run back along the same curve, as t is mirrored before easing. With duration 2,
    // position 2.5 is 0.25 into loop 1 and evaluates at 0.75; two yoyo loops therefore finish at t
    // = 0.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
        t = 1.0 - t;
    }
    return EvaluateOwnEase(static_cast<float>(t));
}

TweenCore& TweenCore::NestedRoot() {
    TweenCore* core = this;
    while (core->parent_ != nullptr) {
        core = core->parent_;
    }
    return *core;
}

void TweenCore::MarkPlayed() {
    if (!Engine::HasCurrent()) {
        return;
    }
    const TimeState& time = Engine::Current().Time();
    playedFrame_ = time.frameCount;
    // -1 marks a start outside the fixed steps, which PassDelta tests as a negative time.
    playedFixedTime_ = time.inFixedStep ? time.fixedTime : -1.0;
}

// Gives the time a pass owes this tween, or -1 when it set out too late to receive one. A tween
// set out in an earlier frame gets the usual delta; one from this frame gets just the time since
// it set out.
double TweenCore::PassDelta(UpdateType type, const TimeState& time, double scaled, double unscaled) const {
    if (playedFrame_ != time.frameCount) {
        return FrameDelta(scaled, unscaled);
    }
    const bool setOutInFixedStep = playedFixedTime_ >= 0.0;
    if (type == UpdateType::Fixed) {
        // Later fixed steps of the same frame count in full; the step it set out in does not.
        return setOutInFixedStep && playedFixedTime_ != time.fixedTime ? FrameDelta(scaled, unscaled) : -1.0;
    }
    if (!setOutInFixedStep) {
        return -1.0;
    }
    // The frame's game time after that step: the later steps and what the accumulator still holds.
    const double lag = time.fixedTime - playedFixedTime_ + time.fixedAccumulator;
    // Example: set out at fixed time 1.00, with the steps now at 1.04 and 0.01 in the accumulator,
    // the lag is 0.05.
    if (lag <= kNoTime) {
        return -1.0;
    }
    // Stretches the lag by the frame's ratio of unscaled to game time: 0.05 with deltas 0.2 and
    // 0.1 gives 0.1. The test avoids dividing by zero when game time stands still.
    const double unscaledLag = time.frameDeltaTime > 0.0f ? lag * static_cast<double>(time.unscaledDeltaTime) /
                                                                static_cast<double>(time.frameDeltaTime)
                                                          : 0.0;
    return FrameDelta(lag, unscaledLag);
}

Object* TweenCore::TargetObject() const {
    return targetSlot_ ? targetSlot_->object : nullptr;
}

TweenCallbacks& TweenCore::Callbacks() {
    SettingsChanged();
    // Created on first use; Fire and QualifiesPlain take a null pointer as no callbacks.
    if (!callbacks_) {
        callbacks_ = std::make_unique<TweenCallbacks>();
    }
    return *callbacks_;
}

void TweenCore::Fire(TweenCallback TweenCallbacks::*which) {
    if (callbacks_) {
        FireCallback((*callbacks_).*which);
    }
}

void TweenCore::FireCallback(const TweenCallback& callback) {
    if (!callback) {
        return;
    }
    // A copy: the callback may replace itself or kill the tween while it runs.
    TweenCallback call = callback;
    Engine::Guard(TargetObject(), call);
}

// ---- The kit's store ------------------------------------------------------------------------------------

double TweenCore::Position() const {
    return store_ != nullptr ? store_->positions()[storeIndex_] : fullPosition_;
}

// Needs a store. The position is read before store_ is cleared, and zero flags drop kAttached from
// the slot.
void TweenCore::Detach() {
    fullPosition_ = store_->positions()[storeIndex_];
    store_->states()[storeIndex_].flags = 0;
    serialAtDetach_ = moveSerial_;
    store_ = nullptr;
}

void TweenCore::FillPlainState(PlainTweenState& state) const {
    state = PlainTweenState{};
    state.duration = static_cast<float>(duration_);
    state.scale = std::max(0.0f, timeScale_);
    state.loops = loops_;
    state.ease = static_cast<std::uint8_t>(ease_);
    auto flag = [](bool on, PlainTweenState::Flag flag) { return on ? flag : 0; };
    state.flags = static_cast<std::uint8_t>(
        PlainTweenState::kAttached | flag(independentUpdate_, PlainTweenState::kIndependent) |
        flag(loops_ == 1, PlainTweenState::kSingleLoop) | flag(loopType_ == LoopType::Yoyo, PlainTweenState::kYoyo) |
        flag(curve_ != nullptr, PlainTweenState::kCurve) | flag(hasTarget_, PlainTweenState::kTarget));
    // Comes last, so an override finds the common fields filled in.
    FillPlainValues(state);
}

void TweenCore::FillPlainValues(PlainTweenState& /*state*/) const {}

// ---- Targets and failures -------------------------------------------------------------------------------

bool TweenCore::CheckTarget() {
    // Tested first, so a lost target is reported once and not at each later check.
    if (targetLost_) {
        return false;
    }
    if (!hasTarget_ || (targetSlot_ && targetSlot_->object != nullptr)) {
        return true;
    }
    // As Object::ToString named it when it was bound.
    const std::string description =
        targetSlot_ && targetType_ != nullptr ? targetName_ + " (" + ShortTypeName(*targetType_) + ")" : "none";
    Debug::LogWarning("Tween target " + description + " is missing or destroyed: " +
                      (nested_ ? "the sequence goes on without it" : "the tween was killed"));
    Abandon();
    return false;
}

void TweenCore::ReportFailure(std::exception_ptr error) {
    Debug::LogException(std::move(error), TargetObject());
    Abandon();
}

void TweenCore::Abandon() {
    // Set for nested tweens as well: they stay active, so the sequence's timing holds, but count
    // as lost from here on.
    targetLost_ = true;
    if (!nested_ && active_) {
        KillNow();
    }
}

void TweenCore::KillNow() {
    // The tween is inactive before OnKill runs, so its handle already tests false in the callback.
    KillTree();
    Fire(&TweenCallbacks::onKill);
}

void TweenCore::KillTree() {
    SettingsChanged();
    active_ = false;
    playing_ = false;
}

void TweenCore::ReleaseFunctions() {
    SettingsChanged();
    // A callback can capture a handle to its own tween; dropping it breaks that ownership cycle.
    callbacks_.reset();
}

// ---- Moving the clock -----------------------------------------------------------------------------------

bool TweenCore::Startup(TweenMoveMode mode) {
    // Both flags are set before outside code runs, so a move made from inside it does not start
    // the tween twice.
    startedUp_ = true;
    delayComplete_ = true;
    if (EnsureTarget()) {
        try {
            DoStartup();
        } catch (...) {
            ReportFailure(std::current_exception());
        }
    }
    // A lost target or a failed DoStartup kills a tween that is not nested; a nested one goes on
    // and still fires OnStart.
    if (!active_) {
        return false;
    }
    if (mode != TweenMoveMode::Silent) {
        Fire(&TweenCallbacks::onStart);
    }
    return active_;
}

// Moves to a clamped position and fires the callbacks in order: OnUpdate, OnStepComplete, then
// OnComplete with auto-kill, or OnRewind. Jump skips the update and step callbacks and leaves
// OnRewind to the caller; Silent fires none and does not auto-kill.
void TweenCore::MoveTo(double to, bool forward, TweenMoveMode mode) {
    SettingsChanged();
    const unsigned serial = MoveSerial();
    const double fullDuration = FullDuration();
    to = std::clamp(to, 0.0, fullDuration);
    if (!startedUp_ && (!Startup(mode) || Interrupted(serial))) {
        return;
    }
    const double from = fullPosition_;
    const bool wasComplete = complete_;
    const bool zeroLength = fullDuration <= 0.0;
    // At zero length both ends are position 0, so moving forward means the end and backward the
    // start.
    const bool atEnd = zeroLength ? forward : to >= fullDuration;
    const bool atStart = zeroLength ? !forward : to <= 0.0;
    // Stored before rendering, so code called from Render or a callback sees the new state.
    fullPosition_ = to;
    complete_ = atEnd;
    if (EnsureTarget()) {
        try {
            Render(from, to, forward, mode);
        } catch (...) {
            ReportFailure(std::current_exception());
        }
    }
    if (Interrupted(serial)) {
        return;
    }
    if (mode == TweenMoveMode::Update) {
        long long steps = 0;
        if (forward) {
            // A single loop counts one step on first reaching the end. Otherwise loop ends are
            // counted: with duration 1 and 3 loops, 0.9 to 2.1 crosses two.
            steps = zeroLength || loops_ == 1 ? (atEnd && !wasComplete ? 1 : 0) : LoopsDone(to) - LoopsDone(from);
        }
        if (!RaiseMoved(serial, steps)) {
            return;
        }
    }
    if (atEnd && !wasComplete) {
        if (!nested_) {
            playing_ = false;
        }
        if (mode != TweenMoveMode::Silent) {
            Fire(&TweenCallbacks::onComplete);
            if (Interrupted(serial)) {
                return;
            }
            // autoKill_ is read after OnComplete, so the callback can still turn it off and keep
            // the tween.
            if (!nested_ && autoKill_ && complete_) {
                KillNow();
            }
        }
    } else if (atStart && !forward && (from > 0.0 || wasComplete)) {
        if (!nested_) {
            playing_ = false;
        }
        if (mode == TweenMoveMode::Update) {
            Fire(&TweenCallbacks::onRewind);
        }
    }
}

bool TweenCore::RaiseMoved(unsigned serial, long long loopsCompleted) {
    Fire(&TweenCallbacks::onUpdate);
    for (long long i = 0; i < loopsCompleted; ++i) {
        // Checked before each step, so a callback that kills or moves the tween cancels the
        // remaining ones.
        if (Interrupted(serial)) {
            return false;
        }
        Fire(&TweenCallbacks::onStepComplete);
    }
    return !Interrupted(serial);
}

void TweenCore::RaiseMovedAfterRender(unsigned serial, double from, double to) {
    if (!Interrupted(serial)) {
        // A single loop counts no step here; MoveTo counts its one step on reaching the end.
        RaiseMoved(serial, loops_ == 1 ? 0 : LoopsDone(to) - LoopsDone(from));
    }
}

void TweenCore::MoveNested(double local, bool forward, TweenMoveMode mode) {
    if (!active_ || (local < delay_ && !startedUp_)) {
        return;  // not reached yet: a from-value set at once holds through the delay
    }
    // `local` includes the delay: with delay 1 and duration 2, 2.5 becomes 1.5. Going back into
    // the delay after the start clamps to 0 and restores the start values.
    const double to = std::clamp(local - delay_, 0.0, FullDuration());
    // Already there, so no callbacks repeat. A zero-length tween stays at 0, so complete_ tells
    // which side it rests on.
    if (startedUp_ && to == fullPosition_ && (FullDuration() > 0.0 || complete_ == forward)) {
        return;
    }
    MoveTo(to, forward, mode);
}

// ---- Control --------------------------------------------------------------------------------------------

void TweenCore::Update(double deltaTime) {
    SettingsChanged();
    UpdateClock(deltaTime);
}

// True for a tween in plain forward motion with nothing pending. OnComplete is allowed, but
// OnUpdate and OnStepComplete rule it out, as does a target bound to an empty slot, which
// CheckTarget has yet to report.
bool TweenCore::QualifiesPlain() const {
    return plainValue_ != PlainValue::None && active_ && playing_ && !playPending_ && !backwards_ && !complete_ &&
           startedUp_ && delayComplete_ && !nested_ && !targetLost_ && (!hasTarget_ || targetSlot_) &&
           duration_ > 0.0 && (!callbacks_ || (!callbacks_->onUpdate && !callbacks_->onStepComplete));
}

void TweenCore::UpdateClock(double deltaTime) {
    if (!active_ || !playing_) {
        return;
    }
    const unsigned serial = ++moveSerial_;
    if (!EnsureTarget()) {
        return;
    }
    if (!delayComplete_) {
        if (backwards_) {
            playing_ = false;  // still at the start: nothing to play backward
            return;
        }
        elapsedDelay_ += deltaTime;
        if (elapsedDelay_ < delay_) {
            return;
        }
        // Time beyond the delay goes to the tween: with delay 1, 0.9 waited and a delta of 0.3, it
        // moves by 0.2 at once.
        deltaTime = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
        delayComplete_ = true;
    }
    if (!startedUp_ && (!Startup(TweenMoveMode::Update) || Interrupted(serial))) {
        return;
    }
    // OnPlay comes after OnStart and before the first movement; pausing in it leaves the position
    // unchanged.
    if (playPending_) {
        playPending_ = false;
        Fire(&TweenCallbacks::onPlay);
        if (Interrupted(serial) || !playing_) {
            return;
        }
    }
    MoveTo(backwards_ ? fullPosition_ - deltaTime : fullPosition_ + deltaTime, !backwards_, TweenMoveMode::Update);
}

bool TweenCore::CanMove(bool backwards) const {
    // complete_ lets a finished zero-length tween play back although its position is 0.
    return backwards ? fullPosition_ > 0.0 || complete_ : !complete_;
}

void TweenCore::Play() {
    SettingsChanged();
    // A tween already playing is left as it is, so OnPlay does not repeat.
    if (!playing_ && CanMove(backwards_)) {
        playing_ = true;
        playPending_ = true;
        MarkPlayed();
    }
}

void TweenCore::PlayForward() {
    SettingsChanged();
    backwards_ = false;
    Play();
}

void TweenCore::PlayBackwards() {
    SettingsChanged();
    backwards_ = true;
    // Turning round at the start leaves nowhere to go, so a playing tween stops here.
    if (!CanMove(true)) {
        playing_ = false;
        return;
    }
    Play();
}

void TweenCore::Restart(bool includeDelay) {
    SettingsChanged();
    ++moveSerial_;
    // Saved first, because MoveTo clears playing_ on reaching the start. startedUp_ stays set, so
    // OnStart does not run again.
    const bool wasPlaying = playing_;
    if (startedUp_ && (fullPosition_ > 0.0 || complete_)) {
        MoveTo(0.0, false, TweenMoveMode::Silent);
        if (!active_) {
            return;
        }
    }
    complete_ = false;
    backwards_ = false;
    if (includeDelay) {
        elapsedDelay_ = 0.0;
        delayComplete_ = delay_ <= 0.0;
    }
    playing_ = true;
    MarkPlayed();
    if (!wasPlaying) {
        playPending_ = true;
    }
}

void TweenCore::Rewind(bool includeDelay) {
    SettingsChanged();
    ++moveSerial_;
    // Saved first, because MoveTo resets both values.
    const bool moved = fullPosition_ > 0.0 || complete_;
    if (startedUp_ && moved) {
        MoveTo(0.0, false, TweenMoveMode::Jump);
        if (!active_) {
            return;
        }
    }
    playing_ = false;
    complete_ = false;
    if (includeDelay) {
        elapsedDelay_ = 0.0;
        delayComplete_ = delay_ <= 0.0;
    }
    // Fired last, with the delay and flags already reset, so a callback may start the tween again.
    if (moved) {
        Fire(&TweenCallbacks::onRewind);
    }
}

void TweenCore::Complete() {
    SettingsChanged();
    if (loops_ < 0 || complete_) {
        return;  // an endless tween has no end to jump to
    }
    ++moveSerial_;
    delayComplete_ = true;
    // A tween not yet started is started by this move, so OnStart runs before OnComplete.
    MoveTo(FullDuration(), true, TweenMoveMode::Jump);
}

void TweenCore::Kill(bool complete) {
    SettingsChanged();
    if (complete) {
        Complete();
    }
    // Complete may have auto-killed the tween already; the test keeps OnKill from running twice.
    if (active_) {
        KillNow();
    }
}

void TweenCore::Goto(double position, bool andPlay) {
    SettingsChanged();
    ++moveSerial_;
    delayComplete_ = true;
    // An equal position counts as forward, so Goto(0) completes a zero-length tween. MoveTo
    // clamps, so -1 lands on 0.
    MoveTo(position, position >= fullPosition_, TweenMoveMode::Jump);
    if (!active_) {
        return;
    }
    if (andPlay) {
        Play();
        MarkPlayed();  // a playing tween counts from the new position too
    } else {
        playing_ = false;
    }
}

}  // namespace corvane::platform
