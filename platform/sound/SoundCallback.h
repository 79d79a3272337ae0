#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// A playing id names one posted event instance; 0 is never handed out and means "refused".
using PlayingId = std::uint32_t;
inline constexpr PlayingId kInvalidPlayingId = 0;

// Result codes of the sound engine's calls.
enum class SoundResult : int {
    Success = 1,
    Fail = 2,
};

// Callback flags of a post; a callback receives the single flag that fired as its type.
struct SoundCallbackType {
    static constexpr std::uint32_t kEndOfEvent = 0x1;
    static constexpr std::uint32_t kEnableGetSourcePlayPosition = 0x100000;
};

// The caller's value handed back to its callback untouched (any value, or none).
class SoundCookie {
public:
    SoundCookie() = default;
    SoundCookie(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, SoundCookie> &&
                                                !std::is_same_v<std::decay_t<T>, std::nullptr_t>>>
    SoundCookie(T&& value) : value_(std::forward<T>(value)) {}  // NOLINT(google-explicit-constructor)

    bool HasValue() const { return value_.has_value(); }

    // The value as a T; anything else is an invalid cast, as a cast of the engine language's object is.
    template <class T>
    const T& As() const {
        if (const T* value = std::any_cast<T>(&value_)) {
            return *value;
        }
        throw InvalidCastError("The sound callback cookie is not a " + ShortTypeName(typeid(T)));
    }

private:
    std::any value_;
};

// What a callback is told about the event; the end of an event comes with a SoundEventCallbackInfo.
class SoundCallbackInfo {
public:
    virtual ~SoundCallbackInfo() = default;

    // Checked downcast; a wrong kind is an invalid cast.
    template <class T>
    const T& As() const {
        if (const auto* info = dynamic_cast<const T*>(this)) {
            return *info;
        }
        throw InvalidCastError("The sound callback info is not a " + ShortTypeName(typeid(T)));
    }
};

class SoundEventCallbackInfo : public SoundCallbackInfo {
public:
    PlayingId playingID = kInvalidPlayingId;
    std::uint32_t eventID = 0;
    Ref<GameObject> gameObject;
};

// Runs on the main thread in the frame's sound step (see SoundEngine); it may post and stop events.
using SoundEventCallback =
    std::function<void(const SoundCookie& cookie, std::uint32_t type, const SoundCallbackInfo& info)>;

}  // namespace corvane::platform
