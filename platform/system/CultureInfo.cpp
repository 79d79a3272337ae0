/*
 * Supplies the cultures that decide how numbers are written and keeps the current one.
 * GetCultureInfo builds a separate value from a fixed set of names, while the current culture
 * lives in a StaticHolder-backed state that SetCurrentCulture overwrites in place. A reference
 * obtained from CurrentCulture refers to that stored object, so copy it if it must outlast a
 * change.
 */
#include "platform/system/CultureInfo.h"

#include "platform/core/Errors.h"
#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {

struct CultureState {
    CultureInfo current;
};

CultureState& State() {
    static StaticHolder<CultureState> holder;
    return holder.Get();
}

NumberFormatInfo CommaDecimal(std::string groupSeparator) {
    NumberFormatInfo format;
    format.NumberDecimalSeparator = ",";
    format.NumberGroupSeparator = std::move(groupSeparator);
    return format;
}

}  // namespace

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant;
    return invariant;
}

CultureInfo CultureInfo::GetCultureInfo(const std::string& name) {
    if (name.empty()) {
        return InvariantCulture();
    }
    if (name == "en-US" || name == "en-GB") {
        return CultureInfo(name, NumberFormatInfo{});
    }
    if (name == "fr-FR") {
        // Groups are parted by a no-break space, so a line wrap cannot split 1 234,50.
        return CultureInfo(name, CommaDecimal("\u00a0"));
    }
    if (name == "de-DE" || name == "it-IT" || name == "es-ES") {
        return CultureInfo(name, CommaDecimal("."));
    }
    throw ArgumentError("Culture is not supported: '" + name + "'.", "name");
}

const CultureInfo& CultureInfo::CurrentCulture() {
    return State().current;
}

void CultureInfo::SetCurrentCulture(CultureInfo culture) {
    State().current = std::move(culture);
}

}  // namespace corvane::platform
