#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Subscription.h"
#include "player/health/DeathCause.h"
#include "presentation/narration/DeathCauseVoiceTable.h"

namespace corvane {

// The narrator comments on the player's death at once, with the line its mode's table holds for the cause,
// cutting off the line in progress. A cause the table lacks leaves the current line playing.
class DeathNarrator : public platform::Behaviour {
public:
    // 0 silent; 1, 2, 3 the first, second or third table.
    std::int32_t Mode = 0;
    // Unset tables are a null-reference error when their mode is used.
    std::optional<DeathCauseVoiceTable> FirstTable;
    std::optional<DeathCauseVoiceTable> SecondTable;
    std::optional<DeathCauseVoiceTable> ThirdTable;

    // Handler of the player's death while enabled. A mode outside 0 to 3 is an argument-out-of-range error.
    void OnDied(DeathCause cause);
    // Plays the line of the first key equal to the cause; no match plays nothing. A value array shorter than
    // the key array is an index error when the match lies beyond it.
    static void PlayCause(const DeathCauseVoiceTable& table, DeathCause cause);

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription died_;
};

}  // namespace corvane
