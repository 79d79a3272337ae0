/*
 * Turns the two selection callbacks into posts on this component's own object, with the event's
 * Cleared flag deciding the follow-up.
 */
#include "presentation/audio/SoundEventPlayer.h"

namespace corvane {

void SoundEventPlayer::PostFirst(const ExchangeableSelectionEvent& /*event*/) {
    FirstEvent.Post(gameObject());
}

void SoundEventPlayer::PostSecond(const ExchangeableSelectionEvent& event) {
    SecondEvent.Post(gameObject());
    if (!event.Cleared) {
        FollowUpEvent.Post(gameObject());
    }
}

}  // namespace corvane
