/*
 * Stores keyframes sorted by time with no two at the same time, and evaluates a cubic between the
 * two keys around a given time. Every way of adding keys ends in SetKeys or InsertSorted, which
 * keep that order and uniqueness; the binary searches depend on it. Evaluate first maps the time
 * into the range of the keys by the wrap modes, then picks the segment. Key edits return the index
 * where the key ended up, which later edits can shift.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/math/Mathf.h"

namespace corvane::platform {

namespace {

// Cubic Hermite blend for t in 0..1, where m0 and m1 are slopes per whole segment, not per unit of
// time. At t = 0 only p0 counts and at t = 1 only p1; at t = 0.5 the weights are 0.5, 0.125,
// -0.125 and 0.5.
float HermiteInterpolate(float t, float p0, float m0, float m1, float p1) {
    float t2 = t * t;
    float t3 = t2 * t;
    float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float b = t3 - 2.0f * t2 + t;
    float c = t3 - t2;
    float d = -2.0f * t3 + 3.0f * t2;
    return a * p0 + b * m0 + c * m1 + d * p1;
}

float SafeSlope(float dy, float dx) {
    return dx != 0.0f ? dy / dx : 0.0f;
}

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

void CheckIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range("Index out of bounds.");
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    SetKeys(std::vector<Keyframe>(keys));
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    // With both inner tangents equal to the slope the cubic reduces to a straight line. The outer
    // tangents can be 0 because Evaluate does not read them.
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    // Flat tangents at both ends give a smooth step: going from 0 to 1, a quarter of the way in
    // time yields 0.15625.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

// Needs at least one key. Loop and PingPong measure from the first key on both sides, so the
// pattern stays in phase: with keys from 2 to 6, looping time 7 gives 5, wrapped to 1, hence 3.
// Other modes, and a curve with zero span, clamp to the nearer end.
float AnimationCurve::WrapTime(float time) const {
    float begin = keys_.front().time;
    float end = keys_.back().time;
    float span = end - begin;
    if (time < begin) {
        if (span > 0.0f && preWrapMode_ == WrapMode::Loop) {
            return Mathf::Repeat(time - begin, span) + begin;
        }
        if (span > 0.0f && preWrapMode_ == WrapMode::PingPong) {
            return Mathf::PingPong(time - begin, span) + begin;
        }
        return begin;
    }
    if (time > end) {
        if (span > 0.0f && postWrapMode_ == WrapMode::Loop) {
            return Mathf::Repeat(time - begin, span) + begin;
        }
        if (span > 0.0f && postWrapMode_ == WrapMode::PingPong) {
            return Mathf::PingPong(time - begin, span) + begin;
        }
        return end;
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    float t = WrapTime(time);
    // Written as a negation so that a NaN time also lands here and returns the first value,
    // instead of reaching the search.
    if (!(t > keys_.front().time)) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // The time is now strictly between the first and last keys, so the search finds a key that has
    // a predecessor. A time exactly on an inner key makes that key the left one.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(t, 0.0f), EarlierKey);
    const Keyframe& rhs = *next;
    const Keyframe& lhs = *(next - 1);
    float dx = rhs.time - lhs.time;
    // Tangents are per unit of time, so they are scaled to the segment: slope 0.5 over 4 units
    // becomes 2.
    float m0 = lhs.outTangent * dx;
    float m1 = rhs.inTangent * dx;
    // An infinite tangent makes the segment a step: the left value holds until the next key.
    if (!std::isfinite(m0) || !std::isfinite(m1)) {
        return lhs.value;
    }
    return HermiteInterpolate((t - lhs.time) / dx, lhs.value, m0, m1, rhs.value);
}

// Returns the new key's index, or -1 with the curve unchanged when a key already has that time.
int AnimationCurve::InsertSorted(const Keyframe& key) {
    auto position = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (position != keys_.end() && position->time == key.time) {
        return -1;
    }
    // Taken before the insertion, which invalidates the iterator.
    auto index = position - keys_.begin();
    keys_.insert(position, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = InsertSorted(Keyframe(time, value));
    if (index < 0 || keys_.size() < 2) {
        return index;
    }
    auto i = static_cast<std::size_t>(index);
    Keyframe& key = keys_[i];
    float slope = 0.0f;
    if (i == 0) {
        slope = SafeSlope(keys_[1].value - key.value, keys_[1].time - key.time);
    } else if (i == keys_.size() - 1) {
        slope = SafeSlope(key.value - keys_[i - 1].value, key.time - keys_[i - 1].time);
    } else {
        float before = SafeSlope(key.value - keys_[i - 1].value, key.time - keys_[i - 1].time);
        float after = SafeSlope(keys_[i + 1].value - key.value, keys_[i + 1].time - key.time);
        // An inner key gets the mean of the slopes to its neighbours, whose own tangents stay as
        // they are: adding (2, 4) between (0, 0) and (4, 2) averages 2 and -1 to 0.5.
        slope = 0.5f * before + 0.5f * after;
    }
    key.inTangent = slope;
    key.outTangent = slope;
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return InsertSorted(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index, keys_.size());
    // Copied before the erase, since the argument may refer to a key inside this curve.
    Keyframe moved = key;
    float oldTime = keys_[static_cast<std::size_t>(index)].time;
    keys_.erase(keys_.begin() + index);
    bool taken = std::any_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == moved.time; });
    if (taken) {
        // When another key holds the new time, the moved key keeps its old time but still takes
        // the new value and tangents.
        moved.time = oldTime;
    }
    return InsertSorted(moved);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index, keys_.size());
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // A stable sort keeps keys of equal time in the order given, so the first of them is the one
    // that survives the removal of duplicates.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    auto last =
        std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    keys.erase(last, keys.end());
    keys_ = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index, keys_.size());
    return keys_[static_cast<std::size_t>(index)];
}

}  // namespace corvane::platform
