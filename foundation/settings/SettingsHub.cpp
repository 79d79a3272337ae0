#include "foundation/settings/SettingsHub.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr const char* kMissingPrefix = "SettingsHub: nothing published yet for key '";
constexpr const char* kMissingSuffix = "'; keeping the current value";

// A key's record is never removed, and its listener list stays once created, even when empty.
struct HubState {
    std::unordered_map<std::string, std::shared_ptr<const ISetting>> values;
    std::unordered_map<std::string, std::vector<SettingsListener>> listeners;
    // Held subscriptions watch this to know the state they subscribed to still exists.
    std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);
};

HubState& State() {
    static StaticHolder<HubState> state;
    return state.Get();
}

// A listener whose owner was destroyed can never run again; dropping it keeps a later owner at the same
// address from being mistaken for it.
void DropDeadListeners(std::vector<SettingsListener>& list) {
    std::erase_if(list, [](const SettingsListener& listener) { return !listener.IsLive(); });
}

}  // namespace

void SettingsHub::Publish(std::shared_ptr<const ISetting> setting) {
    if (!setting) {
        throw NullReferenceError("Object reference not set to an instance of an object.");
    }
    HubState& state = State();
    const std::string key = setting->Key();
    state.values.insert_or_assign(key, std::move(setting));
    const auto found = state.listeners.find(key);
    if (found == state.listeners.end()) {
        return;
    }
    // Listeners may subscribe or unsubscribe while they run; this publication calls the list as it stood.
    const std::vector<SettingsListener> snapshot = found->second;
    for (const SettingsListener& listener : snapshot) {
        listener();
    }
}

std::shared_ptr<const ISetting> SettingsHub::Find(const std::string& key) {
    const auto& values = State().values;
    const auto found = values.find(key);
    if (found == values.end()) {
        Debug::Log(std::string(kMissingPrefix) + key + kMissingSuffix);
        return nullptr;
    }
    return found->second;
}

void SettingsHub::Subscribe(const std::string& key, const SettingsListener& listener) {
    auto& list = State().listeners[key];
    DropDeadListeners(list);
    list.push_back(listener);
}

Subscription SettingsHub::Listen(const std::string& key, const SettingsListener& listener) {
    Subscribe(key, listener);
    return Subscription([lifetime = std::weak_ptr<bool>(State().lifetime), key, listener] {
        if (!lifetime.expired()) {
            Unsubscribe(key, listener);
        }
    });
}

void SettingsHub::Unsubscribe(const std::string& key, const SettingsListener& listener) {
    auto& listeners = State().listeners;
    const auto found = listeners.find(key);
    if (found == listeners.end()) {
        return;
    }
    auto& list = found->second;
    DropDeadListeners(list);
    const auto match = std::find(list.begin(), list.end(), listener);
    if (match != list.end()) {
        list.erase(match);
    }
}

}  // namespace corvane
