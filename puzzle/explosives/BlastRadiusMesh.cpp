#include "puzzle/explosives/BlastRadiusMesh.h"

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace corvane {

using namespace corvane::platform;

void BlastRadiusMesh::LateUpdate() {
    Rebuild();
    // The fan's vertices are offsets along world directions: the component must not turn them.
    transform()->SetRotation(Quaternion::FromToRotation(Vector3::up(), Vector3::up()));
}

}  // namespace corvane
