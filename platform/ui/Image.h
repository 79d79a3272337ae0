/*
 * Holds the display settings of a sprite graphic. Setting the sprite or fill amount marks the
 * element dirty when the value changes, while the other setters here only store their value and
 * leave the dirty counts as they are.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace corvane::platform {

// A UI graphic that shows a sprite, whole or partly filled. The fill amount is kept within [0, 1].
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Image() = default;
    // Copies Graphic's dirty counts too, so a copy starts from the source's counts and not from
    // zero.
    Image(const Image& other) = default;

    Ref<Sprite> sprite() const { return sprite_; }
    void SetSprite(const Ref<Sprite>& sprite);
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    // Stored as given, with no range check against the fill method.
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace corvane::platform
