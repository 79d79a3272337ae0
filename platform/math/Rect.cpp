/*
 * Moves rectangle edges and tests points and other rectangles against them. Width and height may
 * be negative; such an inverted rectangle is handled only when the caller passes allowInverse.
 */
#include "platform/math/Rect.h"

namespace corvane::platform {

namespace {

// The same area with non-negative width and height.
Rect OrderMinMax(Rect rect) {
    if (rect.xMin() > rect.xMax()) {
        // Saved first because SetXMin overwrites it. Edges 10 and 4 become 4 and 10.
        float oldMin = rect.xMin();
        rect.SetXMin(rect.xMax());
        rect.SetXMax(oldMin);
    }
    if (rect.yMin() > rect.yMax()) {
        float oldMin = rect.yMin();
        rect.SetYMin(rect.yMax());
        rect.SetYMax(oldMin);
    }
    return rect;
}

}  // namespace

void Rect::SetXMin(float value) {
    // Read before x changes, so the opposite edge stays put: moving the minimum of 2..10 to 4
    // leaves a width of 6.
    float oldMax = xMax();
    x = value;
    width = oldMax - x;
}

void Rect::SetYMin(float value) {
    float oldMax = yMax();
    y = value;
    height = oldMax - y;
}

bool Rect::Contains(const Vector2& point) const {
    // The maximum edges are excluded, so a point on the border between two adjoining rectangles
    // belongs to one only.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(const Vector3& point, bool allowInverse) const {
    if (!allowInverse) {
        return Contains(Vector2{point.x, point.y});
    }
    // An inverted rectangle keeps its xMin/yMin edges inside, now the larger ones.
    bool inX = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
               (width >= 0.0f && point.x >= xMin() && point.x < xMax());
    bool inY = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
               (height >= 0.0f && point.y >= yMin() && point.y < yMax());
    return inX && inY;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    Rect self = *this;
    Rect that = other;
    if (allowInverse) {
        self = OrderMinMax(self);
        that = OrderMinMax(that);
    }
    // Strict comparisons, so rectangles that merely touch do not overlap.
    return that.xMax() > self.xMin() && that.xMin() < self.xMax() && that.yMax() > self.yMin() &&
           that.yMin() < self.yMax();
}

}  // namespace corvane::platform
