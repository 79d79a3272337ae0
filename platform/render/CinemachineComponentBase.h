#pragma once

#include "platform/core/Behaviour.h"

namespace corvane::platform {

// Base of a virtual camera's pipeline components (aim, body, noise). They live on the virtual camera's hidden
// pipeline child object.
class CinemachineComponentBase : public Behaviour {
public:
    CinemachineComponentBase() = default;
    CinemachineComponentBase(const CinemachineComponentBase& other) = default;
};

// Shakes the view with noise; the gains scale the noise profile's amplitude and frequency.
class CinemachineBasicMultiChannelPerlin : public CinemachineComponentBase {
public:
    CinemachineBasicMultiChannelPerlin() = default;
    CinemachineBasicMultiChannelPerlin(const CinemachineBasicMultiChannelPerlin& other) = default;

    float amplitudeGain() const { return amplitudeGain_; }
    void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
    float frequencyGain() const { return frequencyGain_; }
    void SetFrequencyGain(float gain) { frequencyGain_ = gain; }

private:
    float amplitudeGain_ = 1.0f;
    float frequencyGain_ = 1.0f;
};

}  // namespace corvane::platform
