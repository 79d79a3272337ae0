/*
 * Checks curves through knots against lengths and points that can be worked out by hand, from
 * straight lines and a quarter circle to empty and closed splines. Evaluation takes a fraction of
 * the whole arc length, not of the knot count, so expected points follow from distance travelled.
 * A last test wraps a spline in a container, which adds the object's transform.
 */
#include "platform/render/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/render/SplineContainer.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR((actual - expected).magnitude(), 0.0f, tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(RenderSplineTest, AStraightSplineHasItsChordLengthAndEvenSpacing) {
    // Tangents bunched toward the ends make the parameter uneven; arc-length evaluation still spaces evenly.
    Spline spline({BezierKnot({0, 0, 0}, {}, {0, 0, 0.1f}), BezierKnot({0, 0, 4}, {0, 0, -2.5f}, {0, 0, 1}),
                   BezierKnot({0, 0, 10}, {0, 0, -0.5f}, {})});
    EXPECT_NEAR(spline.GetLength(), 10.0f, 1e-4f);
    for (float t : {0.0f, 0.13f, 0.4f, 0.75f, 1.0f}) {
        // The control points advance steadily along z, so the length equals the 10-unit chord and
        // t maps to a distance: t = 0.4 lands on the middle knot at 4 although that knot divides
        // the spline into two curves.
        ExpectNear(spline.EvaluatePosition(t), Vector3(0, 0, 10.0f * t));
    }
    ExpectNear(spline.EvaluatePosition(2.0f), Vector3(0, 0, 10));
}

TEST(RenderSplineTest, AQuarterCircleMatchesItsKnownLengthAndMidpoint) {
    // The usual cubic approximation of a unit quarter circle: length 1.5707, midpoint at 45 degrees.
    const float k = 0.5522847f;
    Spline spline({BezierKnot({1, 0, 0}, {}, {0, k, 0}), BezierKnot({0, 1, 0}, {k, 0, 0}, {})});
    EXPECT_NEAR(spline.GetLength(), 1.5707963f, 1e-3f);
    const Vector3 middle = spline.EvaluatePosition(0.5f);
    EXPECT_NEAR(std::atan2(middle.y, middle.x), 0.785398f, 1e-4f);
    EXPECT_NEAR(middle.magnitude(), 1.0f, 3e-4f);
    const Vector3 tangent = spline.EvaluateTangent(0.0f);
    // The start derivative of a cubic is three times its first control offset, and it comes back
    // unnormalized.
    ExpectNear(tangent, Vector3(0, 3 * k, 0));
}

TEST(RenderSplineTest, SetKnotFollowsTheTangentModeAndNotifies) {
    Spline spline;
    spline.Add(BezierKnot({0, 0, 0}));
    spline.Add(BezierKnot({1, 0, 0}), TangentMode::Mirrored);
    spline.Add(BezierKnot({2, 0, 0}), TangentMode::AutoSmooth);
    int notified = -1;
    spline.changed().Add(&notified, [&notified](int index, SplineModification) { notified = index; });

    // Out names the tangent to keep; the mirrored mode replaces the supplied zero in-tangent with
    // its negative. Moving knot 1 also recomputes the auto-smooth neighbour, whose out-tangent
    // becomes (1, -1, 0) / 3.
    spline.SetKnot(1, BezierKnot({1, 1, 0}, {0, 0, 0}, {0.5f, 0, 0}), BezierTangent::Out);
    EXPECT_EQ(notified, 1);
    ExpectNear(spline[1].TangentIn, Vector3(-0.5f, 0, 0));
    // The auto-smooth end knot points a third of the way back along its last span.
    ExpectNear(spline[2].TangentOut, (Vector3(2, 0, 0) - Vector3(1, 1, 0)) / 3.0f);

    spline.SetTangentMode(1, TangentMode::Linear);
    ExpectNear(spline[1].TangentOut, Vector3::zero());
    EXPECT_THROW(spline.SetKnot(3, BezierKnot()), ArgumentOutOfRangeError);
}

TEST(RenderSplineTest, DegenerateSplinesEvaluateSafely) {
    Spline empty;
    EXPECT_EQ(empty.GetLength(), 0.0f);
    EXPECT_EQ(empty.EvaluatePosition(0.5f), Vector3::zero());
    Spline single({BezierKnot({1, 2, 3})});
    EXPECT_EQ(single.EvaluatePosition(0.5f), Vector3(1, 2, 3));
    Spline collapsed({BezierKnot({1, 1, 1}), BezierKnot({1, 1, 1})});
    // The length is zero here, so there is no distance to divide by; the shared point must come
    // back instead of NaN.
    EXPECT_EQ(collapsed.EvaluatePosition(0.7f), Vector3(1, 1, 1));
}

TEST(RenderSplineTest, ClosedSplinesAddTheClosingPiece) {
    Spline square({BezierKnot({0, 0, 0}), BezierKnot({1, 0, 0}), BezierKnot({1, 1, 0}), BezierKnot({0, 1, 0})}, true);
    EXPECT_EQ(square.CurveCount(), 4);
    EXPECT_NEAR(square.GetLength(), 4.0f, 1e-4f);
    // 0.875 x 4 = 3.5 units, which is halfway down the closing edge from (0, 1, 0) to the first
    // knot.
    ExpectNear(square.EvaluatePosition(0.875f), Vector3(0, 0.5f, 0));
}

class RenderSplineContainerTest : public testing::EngineFixture {};

TEST_F(RenderSplineContainerTest, FirstSplineIsRequiredAndEvaluatesInWorldSpace) {
    auto container = MakeComponent<SplineContainer>("Path");
    EXPECT_THROW(container->spline(), NullReferenceError);
    container->SetSpline(Spline({BezierKnot({0, 0, 0}), BezierKnot({0, 0, 2})}));
    container->transform()->SetPosition(Vector3(5, 0, 0));
    EXPECT_EQ(container->spline().Count(), 2);
    ExpectNear(container->EvaluatePosition(0.5f), Vector3(5, 0, 1));
}

}  // namespace
}  // namespace corvane::platform
