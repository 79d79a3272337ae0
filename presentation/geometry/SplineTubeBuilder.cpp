/*
 * Turns a spline's knots into a tube mesh by placing temporary objects, reading world positions
 * off them and filling a mesh from the stored rings. Rebuild keeps a fixed order: Setup supplies
 * the knot count and the mesh, CreateRoot the parent for the ring objects, and BuildRings the
 * rings for ApplyMesh. A separate frame object carries the tube's direction from ring to ring.
 * RingCount switches from knots to rings at the end of BuildRings, and AverageNormals relies on
 * the second meaning.
 */
#include "presentation/geometry/SplineTubeBuilder.h"

#include <cmath>
#include <string>

#include "foundation/meshes/MeshJob.h"
#include "foundation/meshes/MeshStreams.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/math/Mathf.h"
#include "platform/render/BezierKnot.h"
#include "presentation/geometry/TubeShape.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesToRadians = 0.017453292f;

// Destroys a scaffolding object when the scope ends, however it ends.
class ScaffoldingGuard {
public:
    explicit ScaffoldingGuard(const Ref<GameObject>& object) : object_(object) {}
    ScaffoldingGuard(const ScaffoldingGuard&) = delete;
    ScaffoldingGuard& operator=(const ScaffoldingGuard&) = delete;
    ~ScaffoldingGuard() {
        // When a rebuild succeeds, ApplyMesh has already destroyed Root; the reference then tests
        // false and the guard does nothing.
        if (object_) {
            DestroyImmediate(object_);
        }
    }

private:
    Ref<GameObject> object_;
};

// An empty object at the world origin, made a child of `parent` keeping that placement.
Ref<GameObject> CreateScaffold(const std::string& name, const Ref<Transform>& parent) {
    auto object = GameObject::Create(name);
    object->transform()->SetParent(parent, true);
    return object;
}

}  // namespace

void SplineTubeBuilder::Rebuild() {
    // With no bend steps, BendAtKnot would call front() on an empty vector.
    if (Sides < 2 || BendSteps < 1) {
        Debug::LogError(kInvalidSettingsError, this);
        return;
    }
    // Setup has to run first because it sets RingCount; BuildRings aims the first ring at the
    // second knot, hence the minimum of two.
    if (!Setup() || RingCount < 2) {
        return;
    }
    CreateRoot();
    const ScaffoldingGuard rootGuard(Root);
    const std::vector<TubeRing> rings = BuildRings();
    ApplyMesh(rings);
}

bool SplineTubeBuilder::Setup() {
    Container = GetComponent<SplineContainer>();
    if (!Container) {
        return false;
    }
    RingCount = Container->spline().Count();
    Filter = GetComponent<MeshFilter>();
    TubeMesh = Mesh::Create(kMeshName);
    Filter->SetSharedMesh(TubeMesh);
    return true;
}

void SplineTubeBuilder::CreateRoot() {
    Root = CreateScaffold(kRootName, transform());
}

std::vector<TubeRing> SplineTubeBuilder::BuildRings() {
    std::vector<TubeRing> knotRings;
    std::vector<TubeRing> rings;
    // The frame is a child of the component's own object, not of Root, so it needs its own guard.
    const auto frameObject = CreateScaffold(kFrameName, transform());
    const ScaffoldingGuard frameGuard(frameObject);
    const Ref<Transform> frame = frameObject->transform();
    ReadKnots(knotRings);

    for (int i = 0; i < RingCount; ++i) {
        const Ref<Transform> knot = CreateKnotObject(knotRings[static_cast<std::size_t>(i)], i);
        if (i < 1) {
            // The circle is laid out while the knot object is still unrotated; turning the object
            // then swings its child points into place, so StoreRing must come last.
            const auto points = CreateRing(knot);
            knot->LookAt(knotRings[1].Center, Vector3::up());
            frame->SetRotation(knot->rotation());
            rings.push_back(knotRings[0]);
            StoreRing(rings.back(), points);
        } else if (i > RingCount - 2) {
            const auto points = CreateRing(knot);
            knot->SetRotation(frame->rotation());
            rings.push_back(knotRings[static_cast<std::size_t>(i)]);
            StoreRing(rings.back(), points);
        } else {
            BendAtKnot(knotRings, rings, i, frame, knot);
        }
    }
    // Each interior knot gave BendSteps rings and each end knot one: 4 knots with 4 steps make 2 ×
    // 4 + 2 = 10. The loop above still needs the knot count.
    RingCount = (RingCount - 2) * BendSteps + 2;
    return rings;
}

void SplineTubeBuilder::ReadKnots(std::vector<TubeRing>& knotRings) {
    Spline& spline = Container->spline();
    for (const BezierKnot& knot : spline.Knots()) {
        knotRings.push_back({knot.Position, {}});
    }
    for (int i = 0; i < spline.Count(); ++i) {
        const BezierKnot knot = spline[i];
        spline.SetKnot(i, knot, BezierTangent::In);
    }
}

Ref<Transform> SplineTubeBuilder::CreateKnotObject(const TubeRing& ring, int index) {
    auto knot = GameObject::Create(std::to_string(index))->transform();
    knot->SetParent(Root->transform(), true);
    // Root sits unrotated at the world origin, so this is also the world position, and the points
    // stored later come out in the spline's coordinates.
    knot->SetLocalPosition(ring.Center);
    return knot;
}

std::vector<Ref<Transform>> SplineTubeBuilder::CreateRing(const Ref<Transform>& knot) const {
    std::vector<Ref<Transform>> points;
    points.reserve(static_cast<std::size_t>(Sides));
    const Vector3 center = knot->position();
    const float step = kTwoPi / static_cast<float>(Sides);
    for (int j = 0; j < Sides; ++j) {
        auto point = GameObject::Create(std::to_string(j))->transform();
        point->SetParent(knot, true);
        point->SetPosition(CirclePoint(center, Radius, static_cast<float>(j) * step));
        points.push_back(point);
    }
    return points;
}

void SplineTubeBuilder::StoreRing(TubeRing& ring, const std::vector<Ref<Transform>>& points) {
    ring.Points.clear();
    ring.Points.reserve(points.size());
    for (const auto& point : points) {
        ring.Points.push_back(point->position());
    }
}

void SplineTubeBuilder::BendAtKnot(const std::vector<TubeRing>& knotRings, std::vector<TubeRing>& rings, int knotIndex,
                                   const Ref<Transform>& frame, const Ref<Transform>& knot) {
    const auto at = [&knotRings](int i) { return knotRings[static_cast<std::size_t>(i)].Center; };
    const Vector3 previous = at(knotIndex - 1);
    const Vector3 center = at(knotIndex);
    const Vector3 next = at(knotIndex + 1);
    // The turn is the change of direction and the opening is the corner between the segments; they
    // add up to 180 degrees. The turn drives the rotation, the opening the cut.
    const float turn = Vector3::Angle(center - previous, next - center);
    const float opening = Vector3::Angle(previous - center, next - center);
    const float cut = Radius * BendFactor(opening);
    const Vector3 start = Vector3::MoveTowards(center, previous, cut);
    const Vector3 end = Vector3::MoveTowards(center, next, cut);

    std::vector<Vector3> centres(static_cast<std::size_t>(BendSteps));
    centres.front() = start;
    // Inner centres take even steps of t, 1/3 and 2/3 for 4 bend steps. With one step, front and
    // back are the same element, so the single ring sits at the arc's end and no division by zero
    // occurs.
    const float spacing = BendSteps > 1 ? 1.0f / static_cast<float>(BendSteps - 1) : 0.0f;
    for (int k = 1; k < BendSteps - 1; ++k) {
        centres[static_cast<std::size_t>(k)] =
            QuadraticBezier(start, end, center, Mathf::Clamp01(static_cast<float>(k) * spacing));
    }
    centres.back() = end;

    const Vector3 axis = Vector3::Cross(center - previous, next - center);
    // One share more than there are rings, because the frame turns once more after the loop: a
    // 90-degree turn with 4 steps puts the rings at 18, 36, 54 and 72 degrees and leaves the frame
    // at 90 for the next segment.
    const float stepAngle = turn / static_cast<float>(BendSteps + 1);
    for (int k = 0; k < BendSteps; ++k) {
        frame->Rotate(axis, stepAngle, Space::World);
        knot->SetRotation(frame->rotation());
        AddBendRing(centres[static_cast<std::size_t>(k)], knot->rotation(), knotIndex, rings,
                    knotRings[static_cast<std::size_t>(knotIndex)]);
    }
    frame->Rotate(axis, stepAngle, Space::World);
}

void SplineTubeBuilder::AddBendRing(const Vector3& center, const Quaternion& rotation, int knotIndex,
                                    std::vector<TubeRing>& rings, const TubeRing& knotRing) {
    // The ring is laid out around the knot, then moved and turned as a whole; its points follow as
    // children, so they are read after both changes.
    const Ref<Transform> ringObject = CreateKnotObject(knotRing, knotIndex);
    const auto points = CreateRing(ringObject);
    ringObject->SetPosition(center);
    ringObject->SetRotation(rotation);
    rings.push_back({ringObject->position(), {}});
    StoreRing(rings.back(), points);
}

void SplineTubeBuilder::ApplyMesh(const std::vector<TubeRing>& rings) {
    TubeMesh->Clear(true);
    TubeShape shape = TubeShape::FromRings(rings, Sides);
    MeshDataArray data = Mesh::AllocateWritableMeshData(1);
    MeshStreams streams;
    streams.Setup(data[0], shape.Bounds(), shape.VertexCount(), shape.IndexCount());
    // Each ring writes vertices and triangles of its own, so batches can run in parallel. Complete
    // must return before the mesh data is applied and the shape's arrays are freed.
    MeshJob<TubeShape, MeshStreams>{shape, streams}
        .ScheduleParallel(SplineTubeBuilder::kRingsPerJobBatch, {})
        .Complete();
    Mesh::ApplyAndDisposeWritableMeshData(data, TubeMesh);
    shape.Dispose();
    // The streams carry a tangent channel the tube does not use.
    TubeMesh->SetTangents({});

    TubeMesh->RecalculateNormals();
    AverageNormals();
    DestroyImmediate(Root);
}

void SplineTubeBuilder::AverageNormals() const {
    const std::vector<Vector3> computed = TubeMesh->normals();
    std::vector<Vector3> normals(computed.size());
    const int vertexCount = static_cast<int>(computed.size());
    if (vertexCount != 2 * Sides * RingCount + 2 * (RingCount - 1)) {
        // The mesh reported no normals (its recalculation was refused); leave them as they are.
        return;
    }
    const auto at = [](auto& list, int index) -> auto& {
        return list[static_cast<std::size_t>(index)];
    };
    // With 8 sides and 10 rings the point copies fill vertices 0 to 159 and the seam 160 to 177,
    // counted back from the end: ring 0 has 177, ring 1 has 176 and 175, ring 9 has 160.
    for (int r = 0; r < RingCount; ++r) {
        for (int j = 0; j < Sides; ++j) {
            const int first = 2 * Sides * r + j;
            const Vector3 mean = (at(computed, first) + at(computed, first + Sides)) * 0.5f;
            at(normals, first) = mean;
            at(normals, first + Sides) = mean;
        }
        // Seam vertices lie at point 0 and differ from it only in texture coordinate, so they take
        // its normal.
        const Vector3 seamNormal = at(normals, 2 * Sides * r);
        if (r > 0) {
            at(normals, vertexCount - 2 * r) = seamNormal;
        }
        if (r < RingCount - 1) {
            at(normals, vertexCount - 2 * r - 1) = seamNormal;
        }
    }
    TubeMesh->SetNormals(std::move(normals));
}

Vector3 SplineTubeBuilder::CirclePoint(const Vector3& center, float radius, float angle) {
    return {std::cos(angle) * radius + center.x, std::sin(angle) * radius + center.y, center.z};
}

// Gives 0 for a straight run (180 degrees), 1 for a right angle and 2 for a path folding back on
// itself (0 degrees), so sharper corners are cut further from the knot.
float SplineTubeBuilder::BendFactor(float angleDegrees) {
    return std::cos(angleDegrees * kDegreesToRadians) + 1.0f;
}

Vector3 SplineTubeBuilder::QuadraticBezier(const Vector3& start, const Vector3& end, const Vector3& control, float t) {
    t = Mathf::Clamp01(t);
    return Vector3::Lerp(Vector3::Lerp(start, control, t), Vector3::Lerp(control, end, t), t);
}

}  // namespace corvane
