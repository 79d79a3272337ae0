#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"

namespace corvane::platform {

// One member of a plain record as the JSON sees it: its name and where it lives in the record.
template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
};
// Spelled out for compilers that do not deduce an aggregate's template arguments (clang before 17).
template <class T, class M>
Field(const char*, M T::*) -> Field<T, M>;

// A plain record lists its members, in declaration order, in a `kFields` tuple:
//
//   struct SaveData {
//       int highestUnlocked = 0;
//       std::vector<std::string> keys;
//       static constexpr auto kFields =
//           std::tuple{Field{"highestUnlocked", &SaveData::highestUnlocked}, Field{"keys", &SaveData::keys}};
//   };
//
// Members may be bools, integers, floats, doubles, strings, enumerations (written as their number), nested
// records and vectors of any of these.
template <class T>
concept JsonRecord = requires {
    std::tuple_size<std::remove_cvref_t<decltype(T::kFields)>>::value;
};

// Text that is not JSON, or JSON that is not an object, given to JsonUtility::FromJson.
class JsonParseError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
    const char* KindName() const noexcept override { return "ArgumentException"; }
};

namespace json_detail {

using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects any JSON the game reads may have. Copying, comparing and writing a
// JSON value recurse once per level, so a deeper file (damaged or crafted) could overflow the stack; it is
// refused as unreadable instead.
inline constexpr int kMaxDepth = 256;

// Parses JSON text of any kind (J is one of the library's JSON types). JsonParseError for text that is not
// JSON or that nests arrays and objects more than kMaxDepth levels deep; reading never recurses.
template <class J = Json>
J Parse(std::string_view text) {
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, J& /*parsed*/) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        // depth counts the containers around this one.
        if (opens && depth >= kMaxDepth) {
            throw JsonParseError("JSON parse error: arrays and objects nest deeper than " + std::to_string(kMaxDepth) +
                                 " levels");
        }
        return true;
    };
    try {
        return J::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& error) {
        throw JsonParseError(std::string("JSON parse error: ") + error.what());
    }
}

template <class V>
Json Write(const V& value);

// A float goes out as the shortest decimal that reads back as the same float ("0.1", not
// "0.10000000149011612").
Json WriteFloat(float value);

template <class>
inline constexpr bool kIsVector = false;
template <class E, class A>
inline constexpr bool kIsVector<std::vector<E, A>> = true;

template <class V>
Json Write(const V& value) {
    if constexpr (std::is_same_v<V, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_integral_v<V> || std::is_same_v<V, std::string> || std::is_same_v<V, double>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<V>) {
        return Json(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (kIsVector<V>) {
        Json array = Json::array();
        for (const auto& element : value) {
            array.push_back(Write<typename V::value_type>(element));
        }
        return array;
    } else if constexpr (JsonRecord<V>) {
        Json object = Json::object();
        std::apply([&](const auto&... field) { ((object[field.name] = Write(value.*(field.member))), ...); },
                   V::kFields);
        return object;
    } else {
        static_assert(sizeof(V) == 0, "JsonUtility cannot write this member type");
    }
}

// Integers of I hold exactly the numbers in [lower, upper); both bounds are exact in a double.
template <class I>
bool FitsInteger(double number) {
    const double lower = std::is_signed_v<I> ? static_cast<double>(std::numeric_limits<I>::min()) : 0.0;
    const double upper = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
    return number >= lower && number < upper;
}

// False for a number beyond the range of F (converting it would be undefined).
template <class F>
bool FitsFloat(double number) {
    return std::isfinite(number) && std::fabs(number) <= static_cast<double>(std::numeric_limits<F>::max());
}

// An integral number written as a float (7.0) reads as that integer; fractions and numbers beyond the range
// of I do not read.
template <class I>
bool ReadInteger(const Json& json, I& value) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            value = static_cast<I>(number);
            return true;
        }
    } else if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (number >= std::numeric_limits<I>::min() && number <= std::numeric_limits<I>::max()) {
                value = static_cast<I>(number);
                return true;
            }
        }
    } else if (json.is_number_float()) {
        const double number = json.get<double>();
        if (std::trunc(number) == number && FitsInteger<I>(number)) {
            value = static_cast<I>(number);
            return true;
        }
    }
    return false;
}

// Names, from the record down ("values[2]", "origin.x"), of the members whose JSON has another kind or a
// number beyond their range; no list when nobody asks.
using WrongKinds = std::vector<std::string>*;

inline void NoteWrongKind(WrongKinds wrong, const std::string& name) {
    if (wrong != nullptr) {
        wrong->push_back(name);
    }
}

// A member whose JSON has another kind (or a number out of range) keeps its value, as a missing one does, and
// is noted as wrong.
template <class V>
void Read(const Json& json, V& value, WrongKinds wrong, const std::string& name) {
    bool read = false;
    if constexpr (std::is_same_v<V, bool>) {
        if ((read = json.is_boolean())) {
            value = json.get<bool>();
        }
    } else if constexpr (std::is_same_v<V, std::string>) {
        if ((read = json.is_string())) {
            value = json.get<std::string>();
        }
    } else if constexpr (std::is_floating_point_v<V>) {
        if ((read = json.is_number() && FitsFloat<V>(json.get<double>()))) {
            value = static_cast<V>(json.get<double>());
        }
    } else if constexpr (std::is_integral_v<V>) {
        read = ReadInteger(json, value);
    } else if constexpr (std::is_enum_v<V>) {
        std::underlying_type_t<V> number{};
        if ((read = ReadInteger(json, number))) {
            value = static_cast<V>(number);
        }
    } else if constexpr (kIsVector<V>) {
        if ((read = json.is_array())) {
            V result;
            result.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                // An element of the wrong kind takes the default value, so parallel lists keep their length.
                typename V::value_type item{};
                Read(json[i], item, wrong, name + "[" + std::to_string(i) + "]");
                result.push_back(std::move(item));
            }
            value = std::move(result);
        }
    } else if constexpr (JsonRecord<V>) {
        if ((read = json.is_object())) {
            const std::string prefix = name.empty() ? std::string() : name + ".";
            std::apply(
                [&](const auto&... field) {
                    (
                        [&] {
                            const auto found = json.find(field.name);
                            if (found != json.end()) {
                                Read(*found, value.*(field.member), wrong, prefix + field.name);
                            }
                        }(),
                        ...);
                },
                V::kFields);
        }
    } else {
        static_assert(sizeof(V) == 0, "JsonUtility cannot read this member type");
    }
    if (!read) {
        NoteWrongKind(wrong, name);
    }
}

// The members of a JSON object that the record does not name, in the object's order.
template <JsonRecord T>
Json UnknownMembers(const Json& object) {
    Json unknown = Json::object();
    for (const auto& member : object.items()) {
        const std::string& key = member.key();
        const bool known =
            std::apply([&key](const auto&... field) { return ((key == field.name) || ...); }, T::kFields);
        if (!known) {
            unknown[key] = member.value();
        }
    }
    return unknown;
}

}  // namespace json_detail

// Members of a JSON object that a record does not name, kept to be written back (an object; empty when none).
using JsonMembers = json_detail::Json;

// The engine's JSON of plain records: compact text, members in declaration order; reading takes members by
// name, keeps the record's defaults for missing members and ignores unknown ones (or hands them back to be
// kept). Text nesting deeper than json_detail::kMaxDepth is a parse error.
class JsonUtility {
public:
    template <JsonRecord T>
    static std::string ToJson(const T& record) {
        return Dump(json_detail::Write(record));
    }

    // No record for the empty text; JsonParseError for text that is not a JSON object.
    template <JsonRecord T>
    static std::optional<T> FromJson(std::string_view text) {
        return Parse<T>(text, nullptr);
    }
    // The same, and lists in wrongKinds the names ("level", "values[2]", "origin.x") of the members whose
    // JSON has another kind or a number beyond their range; those keep their defaults.
    template <JsonRecord T>
    static std::optional<T> FromJson(std::string_view text, std::vector<std::string>& wrongKinds) {
        return Parse<T>(text, &wrongKinds);
    }

    // The same, and keeps in unknownMembers the members the record does not name (a newer writer's), so
    // that ToJson can write them back unchanged.
    template <JsonRecord T>
    static std::optional<T> FromJson(std::string_view text, std::vector<std::string>& wrongKinds,
                                     JsonMembers& unknownMembers) {
        return Parse<T>(text, &wrongKinds, &unknownMembers);
    }
    // The record's members, then the kept unknown ones.
    template <JsonRecord T>
    static std::string ToJson(const T& record, const JsonMembers& unknownMembers) {
        json_detail::Json json = json_detail::Write(record);
        if (unknownMembers.is_object()) {
            for (const auto& [key, value] : unknownMembers.items()) {
                if (!json.contains(key)) {
                    json[key] = value;
                }
            }
        }
        return Dump(json);
    }

private:
    template <JsonRecord T>
    static std::optional<T> Parse(std::string_view text, json_detail::WrongKinds wrongKinds,
                                  JsonMembers* unknownMembers = nullptr) {
        if (text.empty()) {
            return std::nullopt;
        }
        const json_detail::Json json = ParseObject(text);
        T record{};
        json_detail::Read(json, record, wrongKinds, std::string());
        if (unknownMembers != nullptr) {
            *unknownMembers = json_detail::UnknownMembers<T>(json);
        }
        return record;
    }

    static std::string Dump(const json_detail::Json& json);
    static json_detail::Json ParseObject(std::string_view text);
};

}  // namespace corvane::platform
