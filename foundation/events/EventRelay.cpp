/*
 * Hands each call straight to the scene event of the same argument kind, on the caller's stack, so
 * the listeners have run by the time a relay method returns.
 */
#include "foundation/events/EventRelay.h"

namespace corvane {

void EventRelay::Relay() {
    event.Invoke();
}

void EventRelay::RelayFloat(float value) {
    floatEvent.Invoke(value);
}

void EventRelay::RelayInt(int value) {
    intEvent.Invoke(value);
}

void EventRelay::RelayString(const std::string& value) {
    stringEvent.Invoke(value);
}

void EventRelay::RelayObject(const platform::Ref<platform::Object>& value) {
    objectEvent.Invoke(value);
}

void EventRelay::RelayAnimationEvent(const platform::AnimationEvent& value) {
    animationEventEvent.Invoke(value);
}

}  // namespace corvane
