/*
 * Counts rebuild requests in a ProbeState that both methods reach through State(); each call adds
 * one and no probe data is touched.
 */
#include "platform/content/LightProbes.h"

#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {

struct ProbeState {
    int requests = 0;
};

ProbeState& State() {
    static StaticHolder<ProbeState> holder;
    return holder.Get();
}

}  // namespace

void LightProbes::TetrahedralizeAsync() {
    ++State().requests;
}
int LightProbes::tetrahedralizeRequests() {
    return State().requests;
}

}  // namespace corvane::platform
