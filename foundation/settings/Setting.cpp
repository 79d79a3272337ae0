/*
 * Publishes a record by handing the hub a shared pointer to it.
 */
#include "foundation/settings/Setting.h"

#include "foundation/settings/SettingsHub.h"
#include "platform/core/Errors.h"

namespace corvane {

void Setting<void>::Apply() const {
    // Locking the weak pointer yields null for a record without a shared owner, which allows the
    // error below to name the key.
    auto self = weak_from_this().lock();
    if (!self) {
        throw platform::InvalidOperationError("Setting '" + Key() +
                                              "' must be owned by a shared pointer to be published");
    }
    SettingsHub::Set(self);
}

}  // namespace corvane
