/*
 * Evaluates a cubic Bézier spline at a fraction of its arc length. Knots and their tangent modes
 * sit in two parallel vectors; storing a knot or a mode lets that mode rewrite the tangents. A
 * query turns the fraction into a piece and that piece's own parameter through cached length
 * tables, which are rebuilt on first use after a change, and then evaluates the piece. Edits must
 * change the data, drop the tables and raise the event in that order, so that a listener asking
 * for a length gets the new one.
 */
#include "platform/render/Spline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Errors.h"
#include "platform/math/Mathf.h"

namespace corvane::platform {

namespace {
// Five-point Gauss-Legendre rule on [-1, 1].
constexpr float kNodes[5] = {0.0f, -0.538469310f, 0.538469310f, -0.906179846f, 0.906179846f};
constexpr float kWeights[5] = {0.568888889f, 0.478628670f, 0.478628670f, 0.236926885f, 0.236926885f};

// Maps the nodes from [-1, 1] to the interval and sums the speed there. The weights add up to 2,
// so a constant speed v gives 2v * half = v * (to - from).
float ArcLength(const BezierCurve& curve, float from, float to) {
    const float half = (to - from) * 0.5f;
    const float middle = (to + from) * 0.5f;
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i) {
        sum += kWeights[i] * curve.Derivative(middle + half * kNodes[i]).magnitude();
    }
    return sum * half;
}
}  // namespace

// The four weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At 0 and 1 just P0 and
// P3 remain.
Vector3 BezierCurve::Point(float t) const {
    const float s = 1.0f - t;
    return P0 * (s * s * s) + P1 * (3.0f * s * s * t) + P2 * (3.0f * s * t * t) + P3 * (t * t * t);
}

Vector3 BezierCurve::Derivative(float t) const {
    const float s = 1.0f - t;
    return (P1 - P0) * (3.0f * s * s) + (P2 - P1) * (6.0f * s * t) + (P3 - P2) * (3.0f * t * t);
}

// modes_ takes its size from the member knots_, not from the moved-from parameter, which relies on
// knots_ being declared first. Broken leaves the given tangents as they are.
Spline::Spline(std::vector<BezierKnot> knots, bool closed)
    : knots_(std::move(knots)), modes_(knots_.size(), TangentMode::Broken), closed_(closed) {}

void Spline::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw ArgumentOutOfRangeError("index", "Knot index " + std::to_string(index) + " is out of range of " +
                                                   std::to_string(Count()) + " knots");
    }
}

const BezierKnot& Spline::operator[](int index) const {
    CheckIndex(index);
    return knots_[static_cast<std::size_t>(index)];
}

void Spline::SetClosed(bool closed) {
    if (closed_ == closed) {
        return;
    }
    closed_ = closed;
    Invalidate();
    changed_.Raise(-1, SplineModification::ClosedModified);
}

void Spline::Add(const BezierKnot& knot, TangentMode mode) {
    Insert(Count(), knot, mode);
}

void Spline::Insert(int index, const BezierKnot& knot, TangentMode mode) {
    // An index equal to Count() is allowed and appends, which Add relies on.
    if (index < 0 || index > Count()) {
        throw ArgumentOutOfRangeError("index", "Knot index " + std::to_string(index) + " is out of range");
    }
    knots_.insert(knots_.begin() + index, knot);
    modes_.insert(modes_.begin() + index, mode);
    // Must follow both insertions: it reads the mode at this index and, for AutoSmooth, the
    // neighbours at their new places.
    ApplyMode(index, BezierTangent::Out);
    Invalidate();
    changed_.Raise(index, SplineModification::KnotInserted);
}

void Spline::RemoveAt(int index) {
    CheckIndex(index);
    knots_.erase(knots_.begin() + index);
    modes_.erase(modes_.begin() + index);
    Invalidate();
    // The index is where the knot used to be; after removing the last knot it equals Count(), so a
    // listener can't assume a knot is there.
    changed_.Raise(index, SplineModification::KnotRemoved);
}

void Spline::Clear() {
    knots_.clear();
    modes_.clear();
    Invalidate();
    changed_.Raise(-1, SplineModification::Default);
}

TangentMode Spline::GetTangentMode(int index) const {
    CheckIndex(index);
    return modes_[static_cast<std::size_t>(index)];
}

void Spline::SetTangentMode(int index, TangentMode mode, BezierTangent main) {
    CheckIndex(index);
    modes_[static_cast<std::size_t>(index)] = mode;
    ApplyMode(index, main);
    Invalidate();
    changed_.Raise(index, SplineModification::KnotModified);
}

void Spline::SetKnot(int index, const BezierKnot& knot, BezierTangent main) {
    CheckIndex(index);
    knots_[static_cast<std::size_t>(index)] = knot;
    ApplyMode(index, main);
    // Auto-smooth neighbours follow the moved knot.
    for (int neighbour : {index - 1, index + 1}) {
        // On a closed spline of 4 knots, the neighbour before knot 0 is (-1 + 4) % 4 = 3. A single
        // closed knot wraps to itself and is skipped below.
        const int wrapped = closed_ ? (neighbour + Count()) % Count() : neighbour;
        if (wrapped >= 0 && wrapped < Count() && wrapped != index &&
            modes_[static_cast<std::size_t>(wrapped)] == TangentMode::AutoSmooth) {
            ApplyMode(wrapped, BezierTangent::Out);
        }
    }
    Invalidate();
    changed_.Raise(index, SplineModification::KnotModified);
}

void Spline::ApplyMode(int index, BezierTangent main) {
    BezierKnot& knot = knots_[static_cast<std::size_t>(index)];
    Vector3& lead = main == BezierTangent::Out ? knot.TangentOut : knot.TangentIn;
    Vector3& other = main == BezierTangent::Out ? knot.TangentIn : knot.TangentOut;
    switch (modes_[static_cast<std::size_t>(index)]) {
        case TangentMode::Broken:
            break;
        case TangentMode::Mirrored:
            other = -lead;
            break;
        case TangentMode::Continuous:
            // Only the direction follows the lead: a lead of (2, 0, 0) and another tangent of
            // length 3 give (-3, 0, 0).
            other = -lead.normalized() * other.magnitude();
            break;
        case TangentMode::Linear:
            knot.TangentIn = Vector3::zero();
            knot.TangentOut = Vector3::zero();
            break;
        case TangentMode::AutoSmooth: {
            // A Catmull-Rom tangent through the neighbours (a third of the way to the next knot at open ends).
            const int count = Count();
            const bool hasPrevious = closed_ || index > 0;
            const bool hasNext = closed_ || index < count - 1;
            const Vector3& here = knot.Position;
            const Vector3 previous =
                hasPrevious ? knots_[static_cast<std::size_t>((index - 1 + count) % count)].Position : here;
            const Vector3 next = hasNext ? knots_[static_cast<std::size_t>((index + 1) % count)].Position : here;
            Vector3 direction;
            if (hasPrevious && hasNext) {
                // The Catmull-Rom derivative is (next - previous) / 2 and a Bézier handle is a
                // third of the derivative, hence 6. Neighbours 6 units apart give a handle of
                // length 1.
                direction = (next - previous) / 6.0f;
            } else if (hasNext) {
                direction = (next - here) / 3.0f;
            } else {
                // A lone open knot also ends up here; previous is then its own position, so both
                // tangents become zero.
                direction = (here - previous) / 3.0f;
            }
            // Tangents are stored relative to the knot's rotation, which GetCurve applies again,
            // so the direction is rotated back first.
            const Vector3 local = Quaternion::Inverse(knot.Rotation) * direction;
            knot.TangentOut = local;
            knot.TangentIn = -local;
            break;
        }
    }
}

int Spline::CurveCount() const {
    // Four knots make 3 pieces when open and 4 when closed, but a single knot makes none even when
    // closed.
    if (knots_.size() < 2) {
        return 0;
    }
    return closed_ ? Count() : Count() - 1;
}

BezierCurve Spline::GetCurve(int index) const {
    if (index < 0 || index >= CurveCount()) {
        throw ArgumentOutOfRangeError("index", "Curve index " + std::to_string(index) + " is out of range");
    }
    const BezierKnot& a = knots_[static_cast<std::size_t>(index)];
    // The modulo matters for the closing piece, which runs from the last knot back to knot 0.
    const BezierKnot& b = knots_[static_cast<std::size_t>((index + 1) % Count())];
    return {a.Position, a.Position + a.Rotation * a.TangentOut, b.Position + b.Rotation * b.TangentIn, b.Position};
}

const std::vector<Spline::CurveTable>& Spline::Tables() const {
    if (tablesValid_) {
        return tables_;
    }
    // In each table, cumulative[k] is the length from the start of the piece to parameter k / 16.
    // Entry 0 keeps its initial 0 and the last entry is the length of the whole piece.
    tables_.assign(static_cast<std::size_t>(CurveCount()), CurveTable{});
    for (int c = 0; c < CurveCount(); ++c) {
        const BezierCurve curve = GetCurve(c);
        auto& table = tables_[static_cast<std::size_t>(c)].cumulative;
        for (int k = 0; k < kSegments; ++k) {
            const float from = static_cast<float>(k) / kSegments;
            const float to = static_cast<float>(k + 1) / kSegments;
            table[static_cast<std::size_t>(k) + 1] = table[static_cast<std::size_t>(k)] + ArcLength(curve, from, to);
        }
    }
    tablesValid_ = true;
    return tables_;
}

float Spline::GetCurveLength(int index) const {
    // Called for its range check; the table access below has none.
    GetCurve(index);
    return Tables()[static_cast<std::size_t>(index)].cumulative.back();
}

float Spline::GetLength() const {
    float length = 0.0f;
    for (const auto& table : Tables()) {
        length += table.cumulative.back();
    }
    return length;
}

void Spline::Locate(float t, int& curve, float& u) const {
    const auto& tables = Tables();
    curve = 0;
    u = 0.0f;
    if (tables.empty()) {
        return;
    }
    t = Mathf::Clamp01(t);
    const float total = GetLength();
    if (total <= 0.0f) {
        return;
    }
    // With pieces of length 3 and 5, t = 0.5 gives 4 of 8: the first piece uses up 3, and the
    // point lies 1 into the second.
    float remaining = t * total;
    for (std::size_t c = 0; c < tables.size(); ++c) {
        const float length = tables[c].cumulative.back();
        if (remaining > length && c + 1 < tables.size()) {
            remaining -= length;
            continue;
        }
        curve = static_cast<int>(c);
        if (length <= 0.0f) {
            return;
        }
        // The last piece also takes whatever rounding left over, so the distance is capped to its
        // length.
        remaining = std::min(remaining, length);
        const auto& cumulative = tables[c].cumulative;
        // Finds the last entry not above the distance. At the full length upper_bound returns the
        // end, giving 16, and the clamp brings that back to the last segment, 15.
        const auto segment = static_cast<std::size_t>(std::clamp(
            static_cast<int>(std::upper_bound(cumulative.begin(), cumulative.end(), remaining) - cumulative.begin()) -
                1,
            0, kSegments - 1));
        // Bisection within the segment on the measured arc length.
        const BezierCurve piece = GetCurve(curve);
        float low = static_cast<float>(segment) / kSegments;
        float high = static_cast<float>(segment + 1) / kSegments;
        const float start = low;
        const float target = remaining - cumulative[segment];
        // Each step halves a range that starts 1/16 wide, so about 20 steps bring it below 1e-7;
        // the count of 32 bounds the loop whatever the rounding does.
        for (int i = 0; i < 32 && high - low > 1e-7f; ++i) {
            const float mid = (low + high) * 0.5f;
            if (ArcLength(piece, start, mid) < target) {
                low = mid;
            } else {
                high = mid;
            }
        }
        u = (low + high) * 0.5f;
        return;
    }
}

Vector3 Spline::EvaluatePosition(float t) const {
    if (knots_.empty()) {
        return Vector3::zero();
    }
    if (CurveCount() == 0) {
        return knots_.front().Position;
    }
    int curve = 0;
    float u = 0.0f;
    Locate(t, curve, u);
    return GetCurve(curve).Point(u);
}

Vector3 Spline::EvaluateTangent(float t) const {
    if (CurveCount() == 0) {
        return Vector3::zero();
    }
    int curve = 0;
    float u = 0.0f;
    Locate(t, curve, u);
    return GetCurve(curve).Derivative(u);
}

Vector3 Spline::EvaluateUpVector(float t) const {
    if (knots_.empty()) {
        return Vector3::up();
    }
    if (CurveCount() == 0) {
        return knots_.front().Rotation * Vector3::up();
    }
    int curve = 0;
    float u = 0.0f;
    Locate(t, curve, u);
    // Blends the rotations of the piece's two knots by u, the curve parameter, not by the fraction
    // of length.
    const Quaternion& a = knots_[static_cast<std::size_t>(curve)].Rotation;
    const Quaternion& b = knots_[static_cast<std::size_t>((curve + 1) % Count())].Rotation;
    return Quaternion::Slerp(a, b, u) * Vector3::up();
}

// Each call locates t again, but the length tables are built at most once for the three.
void Spline::Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& upVector) const {
    position = EvaluatePosition(t);
    tangent = EvaluateTangent(t);
    upVector = EvaluateUpVector(t);
}

}  // namespace corvane::platform
