#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::platform {

class InputControl;
class InputDevice;

// A four-character event type code.
struct FourCC {
    std::uint32_t code = 0;

    constexpr FourCC() = default;
    constexpr FourCC(char a, char b, char c, char d)
        : code((static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(d))) {}

    std::string ToString() const;
    friend constexpr bool operator==(FourCC a, FourCC b) { return a.code == b.code; }
};

// The event kinds. A state event carries the device's whole new state, a delta state event a part of it.
struct StateEvent {
    static constexpr FourCC Type{'S', 'T', 'A', 'T'};
};
struct DeltaStateEvent {
    static constexpr FourCC Type{'D', 'L', 'T', 'A'};
};
struct TextEvent {
    static constexpr FourCC Type{'T', 'E', 'X', 'T'};
};
struct DeviceConfigurationEvent {
    static constexpr FourCC Type{'D', 'C', 'F', 'G'};
};

// One input event as the input system queues it.
struct InputEvent {
    FourCC type;
    int deviceId = 0;
    double time = 0.0;
    // State and delta state events: the values written from this index of the device's state on.
    int stateOffset = 0;
    std::vector<float> stateValues;
    // Text events.
    char32_t character = 0;
};

// A view of an event, valid during the callback that receives it.
class InputEventPtr {
public:
    InputEventPtr() = default;
    explicit InputEventPtr(const InputEvent* event) : event_(event) {}

    bool valid() const { return event_ != nullptr; }
    FourCC type() const { return event_ != nullptr ? event_->type : FourCC(); }
    int deviceId() const { return event_ != nullptr ? event_->deviceId : 0; }
    double time() const { return event_ != nullptr ? event_->time : 0.0; }
    template <class T>
    bool IsA() const {
        return valid() && type() == T::Type;
    }
    const InputEvent* data() const { return event_; }

    // The device's state as the event would leave it; the current state for events without state.
    std::vector<float> StateFor(const InputDevice& device) const;

    // The leaf controls of the device whose value the event changes relative to the device's current state,
    // without noisy and synthetic controls; with a threshold above zero only those whose new actuation
    // magnitude reaches it. Empty for events without state and for events of another device. Call it before
    // the event is applied, as event listeners are.
    std::vector<InputControl*> EnumerateChangedControls(const InputDevice& device,
                                                        float magnitudeThreshold = 0.0f) const;

private:
    const InputEvent* event_ = nullptr;
};

}  // namespace corvane::platform
