#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "foundation/settings/ISetting.h"
#include "foundation/settings/SettingsListener.h"
#include "platform/core/Errors.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"

namespace corvane {

// The run-time store of the player's options: the current record of each key and the listeners of each key.
// Class-wide state, kept across scene loads; a new engine starts it empty. Main thread only.
class SettingsHub {
public:
    // Stores the record under its key (replacing any earlier one, equal or not), then calls the key's listeners
    // in subscription order before returning. An empty record raises a null-reference error.
    template <std::derived_from<ISetting> T>
    static void Set(const std::shared_ptr<T>& setting) {
        Publish(std::shared_ptr<const ISetting>(setting));
    }

    // True with the key's record. A key never published logs an information line, empties value and returns
    // false. A record of another type than T raises an invalid-cast error: publisher and readers of a key agree
    // on its record type.
    template <std::derived_from<ISetting> T>
    static bool TryGet(const std::string& key, std::shared_ptr<const T>& value) {
        std::shared_ptr<const ISetting> stored = Find(key);
        if (!stored) {
            value.reset();
            return false;
        }
        auto typed = std::dynamic_pointer_cast<const T>(stored);
        if (!typed) {
            const ISetting& held = *stored;
            throw platform::InvalidCastError("Setting '" + key + "' holds a " + platform::ShortTypeName(typeid(held)) +
                                             ", not a " + platform::ShortTypeName(typeid(T)));
        }
        value = std::move(typed);
        return true;
    }

    // No duplicate check: a listener subscribed twice runs twice per publication.
    static void Subscribe(const std::string& key, const SettingsListener& listener);
    // Removes the first equal listener of the key; nothing when there is none.
    static void Unsubscribe(const std::string& key, const SettingsListener& listener);
    // Subscribe, held: the returned subscription unsubscribes the listener when reset or destroyed, and does
    // nothing once the hub's state was dropped for a new game.
    static platform::Subscription Listen(const std::string& key, const SettingsListener& listener);

private:
    static void Publish(std::shared_ptr<const ISetting> setting);
    static std::shared_ptr<const ISetting> Find(const std::string& key);
};

}  // namespace corvane
