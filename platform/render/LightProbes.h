#pragma once

namespace corvane::platform {

// The scene's light probes. Nothing is lit here: re-tetrahedralisation requests are counted (per engine).
class LightProbes {
public:
    static void TetrahedralizeAsync();
    static void Tetrahedralize();
    static int TetrahedralizeCount();
};

}  // namespace corvane::platform
