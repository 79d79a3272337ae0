/*
 * Looks the set up lazily; a failed lookup is not remembered, so the next call tries again.
 */
#include "presentation/vegetation/ComponentCache.h"

namespace corvane {

platform::Ref<PaintedInstanceSet> ComponentCache::Set() {
    if (!set_) {
        set_ = GetComponent<PaintedInstanceSet>();
    }
    return set_;
}

}  // namespace corvane
