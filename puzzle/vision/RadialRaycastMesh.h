#pragma once

#include "foundation/meshes/MeshStreams.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/jobs/NativeArray.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryParameters.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SpherecastCommand.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace corvane {

// A flat fan on the ground showing how far something reaches in each horizontal direction before the level's
// geometry stops it. Every late update a ring of thin sphere casts runs around the origin and the fan is
// rebuilt from their hits; casts and mesh are built on the job workers and completed within the call.
// Subclasses supply the radius of each cast and the distance it travels.
class RadialRaycastMesh : public platform::Behaviour {
public:
    // Writes the sphere cast of every ray; RayCount rays spread evenly around the up axis.
    struct RadialCastCommandJob {
        int RayCount = 0;
        platform::Vector3 Origin;
        float Radius = 0.0f;
        float Distance = 0.0f;
        platform::QueryParameters Query;
        platform::NativeArray<platform::SpherecastCommand> Commands;

        void Execute(int index) const;
    };

    // The fan: vertex 0 is the centre, vertex i + 1 the rim point of ray i, triangle i joins rim points i and
    // i + 1 (the last one closes on rim point 0). Positions are offsets from the cast origin.
    struct RadialFanShape {
        platform::Vector3 Origin;
        float Distance = 0.0f;
        platform::NativeArray<platform::SpherecastCommand> Commands;
        platform::NativeArray<platform::RaycastHit> Hits;

        int VertexCount() const { return Commands.Length() + 1; }
        int IndexCount() const { return 3 * Commands.Length(); }
        int JobLength() const { return Commands.Length(); }
        platform::Bounds Bounds() const;

        // Main thread, before the job: the centre vertex, which no job index owns, and the mesh's bounds.
        void WriteCentre(const MeshStreams& streams, const platform::Ref<platform::Mesh>& mesh) const;
        // Worker thread: rim vertex index + 1 and triangle index.
        void Execute(int index, const MeshStreams& streams) const;
    };

    RadialRaycastMesh() = default;
    // A copy takes the configuration; it makes its own mesh and arrays when it wakes.
    RadialRaycastMesh(const RadialRaycastMesh& other)
        : Behaviour(other),
          Filter(other.Filter),
          RayCount(other.RayCount),
          CastMask(other.CastMask),
          CastOrigin(other.CastOrigin) {}

    platform::Ref<platform::MeshFilter> Filter;
    int RayCount = 512;
    platform::LayerMask CastMask = 128;
    platform::Ref<platform::Transform> CastOrigin;

    platform::Ref<platform::Mesh> FanMesh;
    platform::NativeArray<platform::SpherecastCommand> Commands;
    platform::NativeArray<platform::RaycastHit> Hits;

    // Radius of each sphere cast, in metres.
    virtual float CastRadius() const = 0;
    // Distance of each cast and radius of the fan, in metres.
    virtual float CastDistance() const = 0;

    // Casts and rebuilds the fan now; every job it starts has completed when it returns.
    void Rebuild();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace corvane
