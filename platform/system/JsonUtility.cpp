/*
 * Turns floats into JSON numbers that print short, and does the untyped work behind JsonUtility's
 * templates: dumping a JSON value and parsing text into an object.
 */
#include "platform/system/JsonUtility.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace corvane::platform {

namespace json_detail {

Json WriteFloat(float value) {
    if (!std::isfinite(value)) {
        return Json(static_cast<double>(value));
    }
    char buffer[64];
    // The float's shortest digits are reread as a double, so 0.1f dumps as 0.1; one byte stays
    // free for the terminator strtod needs.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
    if (error != std::errc()) {
        return Json(static_cast<double>(value));
    }
    *end = '\0';
    return Json(std::strtod(buffer, nullptr));
}

}  // namespace json_detail

std::string JsonUtility::Dump(const json_detail::Json& json) {
    // Invalid UTF-8 is replaced, since the default handler would throw.
    return json.dump(-1, ' ', false, json_detail::Json::error_handler_t::replace);
}

json_detail::Json JsonUtility::ParseObject(std::string_view text) {
    json_detail::Json json = json_detail::Parse(text);
    if (!json.is_object()) {
        throw JsonParseError("JSON must represent an object type.");
    }
    return json;
}

}  // namespace corvane::platform
