/*
 * Checks lightning from geometry to animation: a curved path is built between two points, each
 * beam samples it into a line, and material floats then flash and fade while sparks are placed
 * along the line. The early tests pin down each step with exact numbers, and the later ones play
 * whole beams and a whole path. A default tick is 1/64 s, so frame counts stand for exact
 * fractions of a duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "tests/presentation/effects/LightningFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class LightningTest : public LightningFixture {};

// The result is point + radius * (cos(angle) * u + sin(angle) * w), with u and w at right angles
// to the beam. World up cannot give u for a vertical beam, since its cross product with the
// direction is zero, so world right takes its place.
TEST_F(LightningTest, OffsetAroundTurnsOnAxesFromWorldUpOrWorldRightForAVerticalBeam) {
    const Vector3 point(1, 2, 3);
    const struct {
        Vector3 direction;
        float angle;
        Vector3 expected;
    } cases[] = {
        {Vector3::forward(), 0.0f, Vector3(3, 2, 3)},   // u = up x forward = right
        {Vector3::forward(), 90.0f, Vector3(1, 4, 3)},  // w = forward x right = up
        {Vector3::up(), 0.0f, Vector3(1, 2, 5)},        // u = right x up = forward
        {Vector3::down(), 0.0f, Vector3(1, 2, 1)},
        {Vector3::zero(), 45.0f, point},  // no axes at all: the point itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const Vector3 offset = LightningPath::OffsetAround(point, c.direction, 2.0f, c.angle);
        EXPECT_NEAR(offset.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(offset.z, c.expected.z, 1e-5f);
    }
}

TEST_F(LightningTest, ThePathHasFourKnotsWithInnerKnotsOnCirclesAroundTheSegment) {
    auto path = beamPrefab->GetComponent<LightningPath>();
    const Vector3 from(0, 1, 0);
    // The three ends give a level beam, a vertical one that needs the other reference axis, and a
    // slanted one of a different length.
    for (const Vector3& to : {Vector3(0, 1, 10), Vector3(0, 11, 0), Vector3(4, -2, 4)}) {
        SCOPED_TRACE(to.y);
        const Spline spline = path->BuildPath(from, to);
        ASSERT_EQ(spline.Count(), 4);
        const Vector3 d = (to - from).normalized();
        const float length = Vector3::Distance(from, to);
        EXPECT_EQ(spline[0].Position, from);
        EXPECT_EQ(spline[0].TangentIn, Vector3::zero());
        EXPECT_EQ(spline[0].TangentOut, d * length * 0.1f);
        // Fractions and tangents scale with the length, but the radii are absolute. Over a length
        // of 10, knot 1 circles the point 6 units along at a radius of 0.4, with tangents 3 units
        // long.
        const struct {
            int index;
            float fraction;
            float radius;
            float tangent;
        } inner[] = {{1, 0.6f, 0.4f, 0.3f}, {2, 0.85f, 0.15f, 0.15f}};
        for (const auto& knot : inner) {
            // Taking away the point on the segment leaves just the sideways offset, whose angle is
            // not fixed, so only its length and direction across the beam are checked.
            const Vector3 offset = spline[knot.index].Position - (from + d * length * knot.fraction);
            EXPECT_NEAR(offset.magnitude(), knot.radius, 1e-4f);
            EXPECT_NEAR(Vector3::Dot(offset, d), 0.0f, 1e-4f) << "across the segment";
            EXPECT_EQ(spline[knot.index].TangentIn, -d * length * knot.tangent);
            EXPECT_EQ(spline[knot.index].TangentOut, d * length * knot.tangent);
        }
        EXPECT_EQ(spline[3].Position, to);
        EXPECT_EQ(spline[3].TangentIn, d * 0.1f) << "a fixed tenth, not scaled and not negated";
        EXPECT_EQ(spline[3].TangentOut, Vector3::zero());
    }

    // With no direction there are no axes either, so the inner knots lose their circle offset and
    // every knot falls on the start.
    const Spline empty = path->BuildPath(from, from);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(empty[i].Position, from);
    }
}

TEST_F(LightningTest, LinePointsStopShortOfTheEndAndTheSegmentCountFollowsThem) {
    auto beam = SceneBeam<FadingLightningBeam>();
    // With n points, point i lies at i / n of the length, so the end itself is never reached: 10.5
    // gives five points 2.1 apart, the last at 8.4. The segment float is the point count minus
    // one, which makes it -1 for an empty line.
    const struct {
        float length;
        std::vector<float> xs;
        float segments;
    } cases[] = {
        {10.5f, {0, 2.1f, 4.2f, 6.3f, 8.4f}, 4.0f},
        {3.0f, {0}, 0.0f},  // one point: only the start
        {1.5f, {}, -1.0f},  // shorter than one point's worth
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        beam->BuildLine(StraightPath(c.length), 0.0f);
        beam->ApplySegmentCount();
        ASSERT_EQ(beam->BeamLine->positionCount(), static_cast<int>(c.xs.size()));
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(beam->BeamLine->GetPosition(static_cast<int>(i)).x, c.xs[i], 1e-3f);
        }
        EXPECT_EQ(beam->Material()->GetFloat(LightningBeam::SegmentCountPropertyId()), c.segments);
    }
}

TEST_F(LightningTest, JitterMovesOnlyTheInnerPointsButEveryPointDraws) {
    auto beam = SceneBeam<SparkingLightningBeam>();
    Random::InitState(7);
    beam->BuildLine(StraightPath(10.5f), 0.5f);
    const float afterLine = Random::value();
    Random::InitState(7);
    // Replaying the seed with 5 * 3 draws must leave the generator in the same state. The end
    // points therefore use up their draws even though they do not move, and the draw count depends
    // only on the number of points.
    for (int i = 0; i < 15; ++i) {
        Random::Range(-0.5f, 0.5f);
    }
    EXPECT_EQ(Random::value(), afterLine) << "three draws for each of the five points";

    const auto& points = beam->BeamLine->GetPositions();
    EXPECT_NEAR((points[0] - Vector3(0, 0, 0)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((points[4] - Vector3(8.4f, 0, 0)).magnitude(), 0.0f, 1e-3f);
    // The bounds below would also hold with no jitter at all, so at least one point has to have
    // moved.
    bool moved = false;
    for (int i = 1; i < 4; ++i) {
        const Vector3 offset = points[static_cast<std::size_t>(i)] - Vector3(2.1f * static_cast<float>(i), 0, 0);
        // The extra tolerance on x allows for the sampling along the path; y and z are exactly 0
        // on it, so their offset is jitter alone.
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-3f);
        EXPECT_LE(std::fabs(offset.y), 0.5f);
        EXPECT_LE(std::fabs(offset.z), 0.5f);
        moved = moved || offset.magnitude() > 1e-3f;
    }
    EXPECT_TRUE(moved);
}

TEST_F(LightningTest, FlashRunsLinearlyFromItsStartValueAppliedAtOnce) {
    auto beam = SceneBeam<FadingLightningBeam>();
    const int flash = LightningBeam::FlashPropertyId();
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        // 0.3 is neither end value, so the next check shows that Flash writes its start value
        // before any tick.
        beam->Material()->SetFloat(flash, 0.3f);
        beam->Flash(0.25f, reversed);
        EXPECT_EQ(beam->Material()->GetFloat(flash), reversed ? 1.0f : 0.0f);
        // Eight frames are 0.125 s, half of the 0.25 s flash, so both directions read 0.5 here.
        Tick(8);
        EXPECT_FLOAT_EQ(beam->Material()->GetFloat(flash), 0.5f);
        Tick(1, 0.3f);  // a long frame ends it on its end value
        EXPECT_EQ(beam->Material()->GetFloat(flash), reversed ? 0.0f : 1.0f);
    }
}

TEST_F(LightningTest, ANewFadeKillsTheRunningOneAndStartsAgainFromZero) {
    auto beam = SceneBeam<FadingLightningBeam>();
    // A linear curve makes the float equal to the progress: 16 frames are 0.25 s and read 0.5, so
    // the whole fade lasts 0.5 s.
    beam->FadeCurve = AnimationCurve::Linear(0, 0, 1, 1);
    const int fade = FadingLightningBeam::FadePropertyId();
    beam->Fade();
    Tick(16);
    EXPECT_FLOAT_EQ(beam->Material()->GetFloat(fade), 0.5f);
    // This copy of the handle still refers to the first tween after the second Fade has replaced
    // the member.
    const Tween first = beam->FadeTween;
    beam->Fade();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(beam->Material()->GetFloat(fade), 0.0f);
    Tick(8);
    EXPECT_FLOAT_EQ(beam->Material()->GetFloat(fade), 0.25f);
    TickSeconds(0.5f);
    EXPECT_EQ(beam->Material()->GetFloat(fade), 1.0f);
}

TEST_F(LightningTest, PlayDrawsTheLineFlashesAndFadesOrSparks) {
    auto fading = SceneBeam<FadingLightningBeam>();
    fading->Play(StraightPath(10.5f), 0.2f, 2);
    EXPECT_EQ(fading->BeamLine->positionCount(), 5);
    EXPECT_EQ(fading->Material()->GetFloat(LightningBeam::FlashPropertyId()), 1.0f) << "mode 2 plays reversed";
    EXPECT_EQ(fading->Material()->GetFloat(LightningBeam::SegmentCountPropertyId()), 4.0f);
    EXPECT_TRUE(fading->FadeTween.IsActive());

    auto sparking = SceneBeam<SparkingLightningBeam>();
    sparking->SparkPrefab = sparkPrefab;
    sparking->Play(StraightPath(10.5f), 0.2f, 1);
    EXPECT_EQ(sparking->Material()->GetFloat(LightningBeam::FlashPropertyId()), 0.0f);
    // One spark for each of the five line points; the spark prefab's own particle system is not
    // among those found.
    EXPECT_EQ(engine().FindObjectsOfType<ParticleSystem>().size(), 5u);
}

TEST_F(LightningTest, SparksRunAlongTheLineDuringTheFirstHalfOfTheFlashFromEitherEnd) {
    auto beam = SceneBeam<SparkingLightningBeam>();
    beam->SparkPrefab = sparkPrefab;
    // Each point's x equals its index, which lets the loop below work out from a spark's position
    // which point it belongs to, whatever order the search returns.
    beam->BeamLine->SetPositions({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)});
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        for (const auto& spark : engine().FindObjectsOfType<ParticleSystem>()) {
            // The sparks of the first pass must be gone at once, or the search after EmitSparks
            // would count them as well.
            DestroyImmediate(spark->gameObject());
        }
        beam->EmitSparks(0.2f, reversed);
        auto sparks = engine().FindObjectsOfType<ParticleSystem>();
        ASSERT_EQ(sparks.size(), 4u);
        // Half of the 0.2 s flash is 0.1 s, split over four points into steps of 0.025 s. Forward,
        // point i waits i * 0.025; reversed, it waits 0.1 - i * 0.025, so the far end sparks
        // first.
        const std::vector<float> delays =
            reversed ? std::vector<float>{0.1f, 0.075f, 0.05f, 0.025f} : std::vector<float>{0, 0.025f, 0.05f, 0.075f};
        for (const auto& spark : sparks) {
            const int i = static_cast<int>(std::lround(spark->transform()->position().x));
            EXPECT_FLOAT_EQ(spark->main().startDelay.constant, delays[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(spark->isPlaying());
            EXPECT_FALSE(spark->transform()->parent());
        }
    }
}

TEST_F(LightningTest, PathPlaysItsLiveBeamsWithItsFlashDuration) {
    auto prefabPath = beamPrefab->GetComponent<LightningPath>();
    auto path = Instantiate(prefabPath);
    auto fading = RefCast<FadingLightningBeam>(path->Beams[0]);
    // One beam is destroyed and one entry is null; Play has to pass over both and still run the
    // first.
    DestroyImmediate(path->Beams[1]->gameObject());
    path->Beams.push_back(nullptr);
    path->FlashDuration = 0.125f;
    path->Play(Vector3::zero(), Vector3(0, 0, 10), 1);
    EXPECT_GT(fading->BeamLine->positionCount(), 0);
    // Four frames are 0.0625 s, half of the path's 0.125 s, which shows that the path's own
    // duration reaches the beam.
    Tick(4);
    EXPECT_FLOAT_EQ(fading->Material()->GetFloat(LightningBeam::FlashPropertyId()), 0.5f);
}

}  // namespace
}  // namespace corvane::testing
