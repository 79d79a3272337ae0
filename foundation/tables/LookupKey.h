#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "platform/core/Errors.h"
#include "platform/core/Ref.h"

namespace corvane::lookup {

// Keys of the lookup tables are authored content. A string key has no null state here, so the empty text
// stands for the missing key, as an empty reference does for an object key.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<platform::Ref<T>> : std::true_type {};

template <class TKey>
bool IsEmptyKey(const TKey& key) {
    if constexpr (IsRef<TKey>::value) {
        return key.IsEmpty();
    } else if constexpr (std::is_same_v<TKey, std::string>) {
        return key.empty();
    } else {
        return false;
    }
}

// The stored key's own equality with the query key. A stored empty key cannot compare itself: that is a
// null reference, as it is for the tables' original content (only a resize to a larger count makes one).
template <class TKey>
bool StoredKeyEquals(const TKey& stored, const TKey& query) {
    if (IsEmptyKey(stored)) {
        throw platform::NullReferenceError("Object reference not set to an instance of an object.");
    }
    return stored == query;
}

// The text form of a key for messages.
template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<TKey, std::string>) {
        return std::string(key);
    } else if constexpr (IsRef<TKey>::value) {
        return key ? key->ToString() : std::string();
    } else if constexpr (requires { ToString(key); }) {
        return std::string(ToString(key));
    } else if constexpr (std::is_enum_v<TKey>) {
        return std::to_string(static_cast<std::underlying_type_t<TKey>>(key));
    } else {
        return std::to_string(key);
    }
}

}  // namespace corvane::lookup
