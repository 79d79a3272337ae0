/*
 * Subscribes to the player's death while enabled and, on each death, picks a table by the current
 * mode and plays the line it holds for the cause. The mode is read at the time of the death, so a
 * change applies from the next one.
 */
#include "presentation/narration/DeathNarrator.h"

#include <string>

#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/Errors.h"
#include "player/health/PlayerHealth.h"

namespace corvane {

using namespace corvane::platform;

namespace {

// Turns an unset table into an error before the lookup, since dereferencing an empty optional is
// undefined behaviour.
const DeathCauseVoiceTable& Required(const std::optional<DeathCauseVoiceTable>& table) {
    if (!table) {
        throw NullReferenceError("Object reference not set to an instance of an object.");
    }
    return *table;
}

}  // namespace

void DeathNarrator::OnDied(DeathCause cause) {
    switch (Mode) {
        case 0:
            return;
        case 1:
            PlayCause(Required(FirstTable), cause);
            return;
        case 2:
            PlayCause(Required(SecondTable), cause);
            return;
        case 3:
            PlayCause(Required(ThirdTable), cause);
            return;
        default:
            throw ArgumentOutOfRangeError("Mode",
                                          "The death narrator's mode " + std::to_string(Mode) + " names no table.");
    }
}

void DeathNarrator::PlayCause(const DeathCauseVoiceTable& table, DeathCause cause) {
    SoundEvent line;
    // A failed lookup is no error: the player is not called.
    if (table.TryGet(cause, line)) {
        VoiceLinePlayer::Play(&line);
    }
}

void DeathNarrator::OnEnable() {
    died_ = PlayerHealth::Died.Subscribe(this, &DeathNarrator::OnDied);
}

void DeathNarrator::OnDisable() {
    died_.Reset();
}

}  // namespace corvane
