/*
 * Counts both kinds of request in one record held as a service of the current engine, so the total
 * does not tell them apart; the async form also counts before it returns.
 */
#include "platform/render/LightProbes.h"

#include "platform/core/Engine.h"

namespace corvane::platform {

namespace {
struct LightProbeRecord {
    int tetrahedralizations = 0;
};
}  // namespace

void LightProbes::TetrahedralizeAsync() {
    ++Engine::Current().Service<LightProbeRecord>().tetrahedralizations;
}

void LightProbes::Tetrahedralize() {
    ++Engine::Current().Service<LightProbeRecord>().tetrahedralizations;
}

int LightProbes::TetrahedralizeCount() {
    return Engine::Current().Service<LightProbeRecord>().tetrahedralizations;
}

}  // namespace corvane::platform
