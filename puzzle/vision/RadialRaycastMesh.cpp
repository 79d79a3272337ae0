#include "puzzle/vision/RadialRaycastMesh.h"

#include <cmath>

#include "foundation/meshes/MeshJob.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/jobs/Allocator.h"
#include "platform/jobs/JobSystem.h"
#include "platform/physics/Collider.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr float kTwoPi = 6.2831855f;
const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector4 kTangent(1.0f, 0.0f, 0.0f, -1.0f);

// Waits for jobs that were started before a failure, so none of them outlives the arrays it uses. A job's own
// error has then been reported already, or is secondary to the one being propagated.
void CompleteAfterFailure(const JobHandle& handle) {
    try {
        handle.Complete();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the failure being propagated is the one to report
    }
}

}  // namespace

void RadialRaycastMesh::RadialCastCommandJob::Execute(int index) const {
    const float angle = (kTwoPi / static_cast<float>(RayCount)) * static_cast<float>(index);
    Commands[index] =
        SpherecastCommand(Origin, Radius, Vector3(std::cos(angle), 0.0f, std::sin(angle)), Query, Distance);
}

Bounds RadialRaycastMesh::RadialFanShape::Bounds() const {
    platform::Bounds bounds;
    bounds.extents = Vector3(Distance, 0.0f, Distance);
    return bounds;
}

void RadialRaycastMesh::RadialFanShape::WriteCentre(const MeshStreams& streams, const Ref<Mesh>& mesh) const {
    streams.SetVertex(0, {Vector3::zero(), kUp, kTangent, Vector2(0.0f, 0.0f)});
    mesh->SetBounds(Bounds());
}

void RadialRaycastMesh::RadialFanShape::Execute(int index, const MeshStreams& streams) const {
    const RaycastHit& hit = Hits[index];
    Vector3 rim;
    float fraction = 1.0f;
    if (hit.collider()) {
        rim = Vector3(hit.point.x - Origin.x, 0.0f, hit.point.z - Origin.z);
        // A fan of no reach shows every hit at the centre of the texture rather than dividing by zero.
        fraction = Distance > 0.0f ? hit.distance / Distance : 0.0f;
    } else {
        const SpherecastCommand& command = Commands[index];
        rim = command.direction * command.distance;
    }
    const float length = rim.magnitude();
    // A rim point on the centre has no direction; its texture coordinate is the centre's.
    const Vector2 texCoord = length > 0.0f ? Vector2(0.5f * fraction * rim.x / length, 0.5f * fraction * rim.z / length)
                                           : Vector2(0.0f, 0.0f);
    streams.SetVertex(index + 1, {rim, kUp, kTangent, texCoord});
    const int next = index == Commands.Length() - 1 ? 1 : index + 2;
    streams.SetTriangle(index, {0, next, index + 1});
}

void RadialRaycastMesh::Awake() {
    if (!Filter) {
        throw NullReferenceError("RadialRaycastMesh needs a mesh filter to show its fan");
    }
    if (RayCount < 0) {
        throw ArgumentOutOfRangeError("RayCount", "The ray count must be >= 0");
    }
    FanMesh = Mesh::Create("Radial Raycast Mesh");
    Filter->SetMesh(FanMesh);
    Commands = NativeArray<SpherecastCommand>(RayCount, Allocator::Persistent);
    Hits = NativeArray<RaycastHit>(RayCount, Allocator::Persistent);
}

void RadialRaycastMesh::LateUpdate() {
    Rebuild();
}

void RadialRaycastMesh::OnDestroy() {
    if (FanMesh) {
        platform::Destroy(FanMesh);
    }
    if (Commands.IsCreated()) {
        Commands.Dispose();
    }
    if (Hits.IsCreated()) {
        Hits.Dispose();
    }
}

void RadialRaycastMesh::Rebuild() {
    if (!Commands.IsCreated() || !Hits.IsCreated()) {
        throw InvalidOperationError("RadialRaycastMesh has no cast arrays: it has not woken or its wake failed");
    }
    if (!FanMesh) {
        throw MissingReferenceError("RadialRaycastMesh's fan mesh has been destroyed");
    }
    const Vector3 origin = CastOrigin ? CastOrigin->position() : transform()->position();
    const int rays = Commands.Length();

    // The ray count is the arrays' length: RayCount may have been changed since they were made, and angles
    // spread over any other count would leave a gap or an overlap in the fan.
    const RadialCastCommandJob commandJob{rays,
                                          origin,
                                          CastRadius(),
                                          CastDistance(),
                                          QueryParameters(CastMask, false, QueryTriggerInteraction::UseGlobal, false),
                                          Commands};
    JobHandle pending = ScheduleParallelFor(rays, 1, [commandJob](int index) { commandJob.Execute(index); });
    MeshDataArray meshData;
    try {
        pending = SpherecastCommand::ScheduleBatch(Commands, Hits, 1, 1, pending);
        meshData = Mesh::AllocateWritableMeshData(1);

        const RadialFanShape shape{origin, CastDistance(), Commands, Hits};
        MeshStreams streams;
        streams.Setup(meshData[0], shape.Bounds(), shape.VertexCount(), shape.IndexCount());
        shape.WriteCentre(streams, FanMesh);
        pending = MeshJob<RadialFanShape, MeshStreams>{shape, streams}.ScheduleParallel(1, pending);
        pending.Complete();
    } catch (...) {
        CompleteAfterFailure(pending);
        if (meshData.IsCreated()) {
            meshData.Dispose();
        }
        throw;
    }
    Mesh::ApplyAndDisposeWritableMeshData(meshData, FanMesh);
}

}  // namespace corvane
