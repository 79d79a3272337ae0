#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace corvane::platform {

// The settings one frame of a plain tween reads (see TweenCore::plain), kept by the kit in its store in
// creation order, 32 bytes each beside the tween's clock, so that a pass over plain tweens walks memory in
// order and touches a tween's own memory only where its setter or its values live there.
//
// The state copies the tween's settings when it is attached. Every change to the tween goes through
// TweenCore::SettingsChanged, which takes the clock back and detaches it, so the copy never outlives a change.
struct PlainTweenState {
    enum Flag : std::uint8_t {
        kIndependent = 1,      // runs on unscaled time (the index of its frame time)
        kAttached = 2,         // stepped here; cleared by the tween's next change
        kSingleLoop = 4,       // one loop: the time fraction is position over duration
        kYoyo = 8,             // odd loops run backward
        kCurve = 16,           // eased by a curve, which the tween keeps
        kTarget = 32,          // has a bound target to check before each write
        kValuesInTween = 64,   // `values` holds a pointer to the start and end values in the tween
        kSetterInTween = 128,  // `setter` holds a pointer to the setter in the tween
    };

    float duration;  // one loop; a value tween's duration is a float
    float scale;     // the tween's own time scale, at least 0
    std::int32_t loops;
    std::uint8_t ease;
    std::uint8_t flags;
    std::uint16_t kind;  // its value and setter type: the index of the kind's run in PlainRuns
    // The setter's state: a copy of a small plain callable, or a pointer to the one the tween keeps.
    alignas(8) unsigned char setter[8];
    // The start and end values when they fit, else a pointer to them in the tween.
    alignas(8) unsigned char values[8];

    bool Has(Flag flag) const { return (flags & flag) != 0; }

    // Every loop; infinite for endless loops (as TweenCore::FullDuration).
    double FullDuration() const {
        if (Has(kSingleLoop)) {
            return duration;
        }
        return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }

    // The time fraction inside its loop of a position short of the tween's end, mirrored on odd yoyo loops:
    // the general update's arithmetic, so that both paths give one value.
    double LoopFraction(double full) const {
        const double length = duration;
        if (Has(kSingleLoop)) {
            return full / length;  // 0 <= full < length here
        }
        const auto loop = static_cast<long long>(std::floor(full / length));
        const double t = std::clamp(full - static_cast<double>(loop) * length, 0.0, length) / length;
        return Has(kYoyo) && loop % 2 == 1 ? 1.0 - t : t;
    }
};

static_assert(sizeof(PlainTweenState) == 32, "two plain states per cache line");

// A pointer kept in the bytes of a plain state's setter or values.
using PlainBytes = unsigned char[8];
inline void PutPointer(PlainBytes& bytes, const void* pointer) {
    std::memcpy(bytes, &pointer, sizeof pointer);
}
template <class T>
T* GetPointer(const PlainBytes& bytes) {
    void* pointer = nullptr;
    std::memcpy(&pointer, bytes, sizeof pointer);
    return static_cast<T*>(pointer);
}

// The same settings in both states (their clocks live apart).
inline bool SameSettings(const PlainTweenState& a, const PlainTweenState& b) {
    return a.duration == b.duration && a.scale == b.scale && a.loops == b.loops && a.ease == b.ease &&
           a.flags == b.flags && a.kind == b.kind && std::memcmp(a.setter, b.setter, sizeof a.setter) == 0 &&
           std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

struct PlainPass;

// Why a run of plain tweens stopped (see PlainRuns).
enum class PlainStop : std::uint8_t {
    Other,    // the tween at the index returned is of another kind, or detached
    General,  // nothing done to it: the frame ends it or its target is gone, for the general update
    Left,     // stepped, but its setter changed it (it left the store) or failed (PlainPass::failure)
};

// The runs of every value and setter type (a kind), each registered once. A run steps the attached tweens of its
// kind from index i on, in one loop with the interpolation and the setter inlined, and answers the index where
// it stopped; a state names its kind by index, which keeps it at 32 bytes. The table never moves, so a pass may
// read it while a setter registers a new kind.
class PlainRuns {
public:
    using Run = std::size_t (*)(PlainPass& pass, std::size_t i, PlainStop& stop);

    static constexpr std::size_t kCapacity = 4096;
    static constexpr std::uint16_t kNone = 0;  // the table is full: such tweens take the general update

    static std::uint16_t Register(Run run);
    static Run At(std::uint16_t kind) { return table_[kind]; }

private:
    static std::array<Run, kCapacity> table_;
};

}  // namespace corvane::platform
