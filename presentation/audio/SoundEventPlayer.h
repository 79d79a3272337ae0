#pragma once

#include "platform/core/Behaviour.h"
#include "platform/sound/SoundEvent.h"
#include "player/exchange/ExchangeableSelectionEvent.h"

namespace corvane {

// The selection sounds of an exchangeable: one when it is marked, one when it leaves the selection, and a
// follow-up after the second when it was unmarked by itself rather than with the whole selection.
class SoundEventPlayer : public platform::Behaviour,
                         public IExchangeableSelectedListener,
                         public IExchangeableDeselectedListener {
public:
    platform::SoundEvent FirstEvent;
    platform::SoundEvent SecondEvent;
    platform::SoundEvent FollowUpEvent;

    void PostFirst(const ExchangeableSelectionEvent& event);
    void PostSecond(const ExchangeableSelectionEvent& event);

    void OnExchangeableSelected(const ExchangeableSelectionEvent& event) override { PostFirst(event); }
    void OnExchangeableDeselected(const ExchangeableSelectionEvent& event) override { PostSecond(event); }
};

}  // namespace corvane
