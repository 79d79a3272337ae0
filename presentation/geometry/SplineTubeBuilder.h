#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SplineContainer.h"
#include "presentation/geometry/TubeRing.h"

namespace corvane {

// Authoring component that turns the knots of the first spline on its object into a tube of circular
// cross-section: straight from knot to knot, bending through every interior knot along a short arc of extra
// rings. Only the knot positions count, taken in the spline's own coordinates with (0, 1, 0) as up. The rings
// are laid out with temporary scaffolding objects (one per ring centre, one child per ring point) whose
// transforms carry the rings' orientation; all of it is destroyed before Rebuild returns, also when it fails.
// The mesh is built by the mesh job and stays on the object's MeshFilter. The host calls Rebuild.
class SplineTubeBuilder : public platform::Behaviour {
public:
    static constexpr const char* kRootName = "Tube Scaffolding";
    static constexpr const char* kFrameName = "Tube Frame";
    static constexpr const char* kMeshName = "Spline Tube";
    // A ring is a few dozen vertices and triangles: batches keep the workers' share above the scheduling cost.
    static constexpr int kRingsPerJobBatch = 16;
    static constexpr const char* kInvalidSettingsError =
        "The tube needs at least 2 sides and at least 1 bend step; the rebuild was refused.";

    platform::Ref<platform::MeshFilter> Filter;
    platform::Ref<platform::SplineContainer> Container;
    int Sides = 8;
    float Radius = 0.1f;
    int BendSteps = 4;
    platform::Ref<platform::GameObject> Root;
    platform::Ref<platform::Mesh> TubeMesh;
    // The knot count after Setup, the ring count after BuildRings.
    int RingCount = 0;

    // Sides below 2 or BendSteps below 1 log an error and change nothing. Without a spline container nothing
    // happens; with fewer than two knots the filter keeps the new empty mesh.
    void Rebuild();

    // Fetches the container; without one returns false. Otherwise reads the knot count and hands a new mesh to
    // the filter (the previous mesh is left as it is). A container without a spline or an object without a
    // MeshFilter raises a null-reference error.
    bool Setup();
    void CreateRoot();
    // The rings in order along the tube, each with its points stored. Needs Root and at least two knots.
    std::vector<TubeRing> BuildRings();
    // One ring per knot; writes every knot back unchanged, so the spline re-derives its tangents.
    void ReadKnots(std::vector<TubeRing>& knotRings);
    platform::Ref<platform::Transform> CreateKnotObject(const TubeRing& ring, int index);
    std::vector<platform::Ref<platform::Transform>> CreateRing(const platform::Ref<platform::Transform>& knot) const;
    static void StoreRing(TubeRing& ring, const std::vector<platform::Ref<platform::Transform>>& points);
    // Fills TubeMesh from the rings through the mesh job, averages the normals of each point's copies, and
    // destroys Root.
    void ApplyMesh(const std::vector<TubeRing>& rings);

    static platform::Vector3 CirclePoint(const platform::Vector3& center, float radius, float angle);
    static float BendFactor(float angleDegrees);
    static platform::Vector3 QuadraticBezier(const platform::Vector3& start, const platform::Vector3& end,
                                             const platform::Vector3& control, float t);

private:
    void BendAtKnot(const std::vector<TubeRing>& knotRings, std::vector<TubeRing>& rings, int knotIndex,
                    const platform::Ref<platform::Transform>& frame, const platform::Ref<platform::Transform>& knot);
    void AddBendRing(const platform::Vector3& center, const platform::Quaternion& rotation, int knotIndex,
                     std::vector<TubeRing>& rings, const TubeRing& knotRing);
    void AverageNormals() const;
};

}  // namespace corvane
