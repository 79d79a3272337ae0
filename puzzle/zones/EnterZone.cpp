#include "puzzle/zones/EnterZone.h"

namespace corvane {

platform::StaticEvent<> EnterZone::ZoneTriggered;

}  // namespace corvane
