#pragma once

namespace corvane::platform {

// The light probes of the loaded scenes. Headless, there is no lighting to rebuild: requests are counted so
// tests can see them.
class LightProbes {
public:
    // Starts rebuilding the probe network after scenes were added; fire and forget.
    static void TetrahedralizeAsync();
    static int tetrahedralizeRequests();
};

}  // namespace corvane::platform
