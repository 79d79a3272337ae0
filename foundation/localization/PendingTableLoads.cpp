/*
 * Runs the callback when no registered flag is still open, which includes having no flags at all.
 */
#include "foundation/localization/PendingTableLoads.h"

#include <algorithm>

namespace corvane {

using namespace corvane::platform;

void PendingTableLoads::CheckDone() const {
    if (std::all_of(flags_.begin(), flags_.end(), [](bool flag) { return flag; }) && completed_) {
        completed_();
    }
}

}  // namespace corvane
