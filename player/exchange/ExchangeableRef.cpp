/*
 * Gives log lines a readable text for a reference in each of its states.
 */
#include "player/exchange/ExchangeableRef.h"

namespace corvane {

std::string ExchangeableRef::LogName() const {
    if (const IExchangeable* target = object_.Get()) {
        return target->Name();
    }
    return IsNull() ? "null" : "(destroyed)";
}

}  // namespace corvane
