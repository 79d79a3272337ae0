/*
 * Formats the remaining time afresh on each update, so 2.34 shows as 2.3 or 2,3 depending on the
 * culture.
 */
#include "puzzle/adapters/CounterText.h"

#include "platform/system/Format.h"

namespace corvane {

void CounterText::Update() {
    text->SetText(platform::Format(kFormat, delaySource->TimeLeft()));
}

}  // namespace corvane
