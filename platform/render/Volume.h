#pragma once

#include "platform/core/Behaviour.h"

namespace corvane::platform {

// A post-processing volume: how strongly its profile applies (weight in [0, 1]), globally or near it.
class Volume : public Behaviour {
public:
    Volume() = default;
    Volume(const Volume& other) = default;

    float weight() const { return weight_; }
    void SetWeight(float weight);
    float priority() const { return priority_; }
    void SetPriority(float priority) { priority_ = priority; }
    bool isGlobal() const { return isGlobal_; }
    void SetIsGlobal(bool global) { isGlobal_ = global; }
    float blendDistance() const { return blendDistance_; }
    void SetBlendDistance(float distance) { blendDistance_ = distance; }

private:
    float weight_ = 1.0f;
    float priority_ = 0.0f;
    bool isGlobal_ = true;
    float blendDistance_ = 0.0f;
};

}  // namespace corvane::platform
