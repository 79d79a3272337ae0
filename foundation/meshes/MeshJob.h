#pragma once

#include "foundation/meshes/IMeshGenerator.h"
#include "foundation/meshes/IMeshStreams.h"
#include "platform/jobs/JobHandle.h"
#include "platform/jobs/JobSystem.h"

namespace corvane {

// Runs a shape generator over its job indices on the worker threads, writing through the streams. Both
// members are plain values (numbers and native-array views), so the job is copied into the scheduler whole.
template <class G, class S>
requires IMeshGenerator<G, S>
struct MeshJob {
    G Generator;
    S Streams;

    void Execute(int index) const { Generator.Execute(index, Streams); }

    // Schedules a copy over Generator.JobLength() indices after `dependency`. The caller completes the
    // handle before it applies the mesh data or touches the generator's inputs.
    platform::JobHandle ScheduleParallel(int innerloopBatchCount, platform::JobHandle dependency) const {
        return platform::ScheduleParallelFor(
            Generator.JobLength(), innerloopBatchCount, [job = *this](int index) { job.Execute(index); }, dependency);
    }
};

}  // namespace corvane
