#pragma once

#include "foundation/tables/LookupTable.h"
#include "platform/sound/SoundEvent.h"
#include "player/health/DeathCause.h"

namespace corvane {

// The narrator's line for each way the player can die.
class DeathCauseVoiceTable : public LookupTable<DeathCause, platform::SoundEvent> {
public:
    using LookupTable::LookupTable;
};

}  // namespace corvane
