#pragma once

#include <initializer_list>
#include <vector>

#include "platform/math/Keyframe.h"

namespace corvane::platform {

// How a curve continues before its first key and after its last. Once, Clamp, ClampForever and Default hold the
// end value.
enum class WrapMode {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

// A float function of time through keys, cubic Hermite between neighbouring keys using their tangents. Keys are
// kept sorted by time, at most one per time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between the two points; a single key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends; a single key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys; the key's value for a single key.
    float Evaluate(float time) const;

    // Adds a key with smooth tangents (the slope between its neighbours). Returns its index, or -1 when a key
    // already sits at that time.
    int AddKey(float time, float value);
    // Adds the key with its own tangents. Returns its index, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // Replaces the key at index; if another key already sits at key.time, the old key's time is kept. Returns the
    // key's new index. Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorted by time; later keys at an already used time are dropped.
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Throws std::out_of_range for a bad index.
    const Keyframe& operator[](int index) const;

    WrapMode preWrapMode() const { return preWrapMode_; }
    WrapMode postWrapMode() const { return postWrapMode_; }
    void SetPreWrapMode(WrapMode mode) { preWrapMode_ = mode; }
    void SetPostWrapMode(WrapMode mode) { postWrapMode_ = mode; }

private:
    float WrapTime(float time) const;
    int InsertSorted(const Keyframe& key);

    std::vector<Keyframe> keys_;
    WrapMode preWrapMode_ = WrapMode::ClampForever;
    WrapMode postWrapMode_ = WrapMode::ClampForever;
};

}  // namespace corvane::platform
