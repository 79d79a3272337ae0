#pragma once

#include <array>
#include <vector>

#include "platform/core/Event.h"
#include "platform/render/BezierKnot.h"

namespace corvane::platform {

// A cubic Bézier spline through its knots, open or closed. The piece from knot i to knot i + 1 has the control
// points: position i, position i + out-tangent i, position i+1 + in-tangent i+1, position i+1. Evaluation
// takes t in [0, 1] as a fraction of the spline's length (arc length), not of its knot count.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<BezierKnot> knots, bool closed = false);
    // Copies take the knots, not the listeners.
    Spline(const Spline& other) = default;
    Spline& operator=(const Spline& other) = default;

    int Count() const { return static_cast<int>(knots_.size()); }
    const BezierKnot& operator[](int index) const;
    const std::vector<BezierKnot>& Knots() const { return knots_; }
    bool Closed() const { return closed_; }
    void SetClosed(bool closed);

    void Add(const BezierKnot& knot, TangentMode mode = TangentMode::Broken);
    void Insert(int index, const BezierKnot& knot, TangentMode mode = TangentMode::Broken);
    void RemoveAt(int index);
    void Clear();
    // Stores the knot, then re-derives its tangents from its mode (the `main` tangent leads) and those of
    // auto-smooth neighbours, and notifies `changed`.
    void SetKnot(int index, const BezierKnot& knot, BezierTangent main = BezierTangent::Out);
    TangentMode GetTangentMode(int index) const;
    void SetTangentMode(int index, TangentMode mode, BezierTangent main = BezierTangent::Out);

    int CurveCount() const;
    BezierCurve GetCurve(int index) const;
    float GetCurveLength(int index) const;
    float GetLength() const;

    Vector3 EvaluatePosition(float t) const;
    // The derivative of the piece at t (not normalised).
    Vector3 EvaluateTangent(float t) const;
    Vector3 EvaluateUpVector(float t) const;
    void Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& upVector) const;

    // Raised after every change with the knot index (-1 when not about one knot).
    Event<int, SplineModification>& changed() { return changed_; }

private:
    static constexpr int kSegments = 16;
    struct CurveTable {
        std::array<float, kSegments + 1> cumulative{};
    };

    void CheckIndex(int index) const;
    void ApplyMode(int index, BezierTangent main);
    void Invalidate() const { tablesValid_ = false; }
    const std::vector<CurveTable>& Tables() const;
    // The piece and its own parameter at fraction t of the length.
    void Locate(float t, int& curve, float& u) const;

    std::vector<BezierKnot> knots_;
    std::vector<TangentMode> modes_;
    bool closed_ = false;
    Event<int, SplineModification> changed_;
    mutable std::vector<CurveTable> tables_;
    mutable bool tablesValid_ = false;
};

}  // namespace corvane::platform
