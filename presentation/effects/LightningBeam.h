#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Spline.h"

namespace corvane {

// A line renderer laid along a lightning path. The line's material reads the segment count and a flash float
// that every play tweens.
class LightningBeam : public platform::Behaviour {
public:
    static constexpr const char* kSegmentCountProperty = "_SegmentCount";
    static constexpr const char* kFlashProperty = "_Flash";

    static int SegmentCountPropertyId();
    static int FlashPropertyId();

    LightningBeam() = default;
    LightningBeam(const LightningBeam& other) = default;

    // Line points per unit of path length.
    float PointsPerUnit = 0.5f;
    platform::Ref<platform::LineRenderer> BeamLine;

    // Mode is the shot's fire kind; only 2 (an unmark) plays the beam reversed.
    virtual void Play(const platform::Spline& path, float duration, int mode) = 0;

    // The line's own material instance.
    platform::Ref<platform::Material> Material();
    // floor(PointsPerUnit x length) points at t = i / n, so the last one stops short of the target. Every point
    // draws three offsets in [-jitter, jitter]; the end points do not use theirs.
    void BuildLine(const platform::Spline& path, float jitter);
    // The position count minus one (-1 for an empty line).
    void ApplySegmentCount();
    // The flash float from 0 to 1 (reversed: 1 to 0), linear; the start value applies at once.
    void Flash(float duration, bool reversed);
};

}  // namespace corvane
