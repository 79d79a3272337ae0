#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace corvane::platform {

// The record of the overlay-activated callback: its first byte is the active flag (non-zero: opened).
struct StoreOverlayActivated {
    std::uint8_t active = 0;
};

using StoreOverlayHandler = std::function<void(const StoreOverlayActivated&)>;

// A callback registration of the store client: the handler is registered while this lives. Safe to keep in
// class-wide state; it never refers back to the client, so it may outlive it.
class StoreCallbackRegistration {
public:
    StoreCallbackRegistration() = default;
    explicit StoreCallbackRegistration(std::shared_ptr<StoreOverlayHandler> handler) : handler_(std::move(handler)) {}

    StoreCallbackRegistration(StoreCallbackRegistration&&) noexcept = default;
    StoreCallbackRegistration& operator=(StoreCallbackRegistration&&) noexcept = default;
    StoreCallbackRegistration(const StoreCallbackRegistration&) = delete;
    StoreCallbackRegistration& operator=(const StoreCallbackRegistration&) = delete;

    bool IsRegistered() const { return handler_ != nullptr; }
    void Unregister() { handler_.reset(); }

private:
    std::shared_ptr<StoreOverlayHandler> handler_;
};

}  // namespace corvane::platform
