#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/tables/LookupKey.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptableObject.h"

namespace corvane {

// A data asset holding a key-to-value table as two parallel arrays, with a lookup that yields the default
// value for a missing key and a small editing interface. Lookups scan linearly; the lowest index wins.
template <class TKey, class TValue>
class LookupTableAsset : public platform::ScriptableObject {
public:
    LookupTableAsset() = default;
    explicit LookupTableAsset(std::string name) : platform::ScriptableObject(std::move(name)) {}

    int Count() const { return static_cast<int>(keys_.size()); }
    // Both raise IndexOutOfRangeError outside the array.
    const TKey& GetKey(int index) const { return At(keys_, index); }
    const TValue& GetValue(int index) const { return At(values_, index); }
    // The arrays themselves, not copies: content fills them as deserialisation would.
    std::vector<TKey>& Keys() { return keys_; }
    std::vector<TValue>& Values() { return values_; }
    const std::vector<TKey>& Keys() const { return keys_; }
    const std::vector<TValue>& Values() const { return values_; }

    TValue Get(const TKey& key) const {
        TValue value{};
        TryGet(key, value);
        return value;
    }

    bool TryGet(const TKey& key, TValue& value) const {
        const int index = IndexOf(key);
        if (index < 0) {
            value = TValue{};
            return false;
        }
        value = GetValue(index);
        return true;
    }

    // Consults only the key array.
    bool ContainsKey(const TKey& key) const { return !lookup::IsEmptyKey(key) && IndexOf(key) >= 0; }

    // Appends a new key; an equal stored key keeps its value and the call returns false.
    bool Add(const TKey& key, const TValue& value) {
        if (lookup::IsEmptyKey(key)) {
            throw platform::ArgumentNullError("key");
        }
        if (IndexOf(key) >= 0) {
            return false;
        }
        const int count = Count();
        Resize(count + 1);
        values_[static_cast<std::size_t>(count)] = value;
        keys_[static_cast<std::size_t>(count)] = key;
        return true;
    }

    // Moves the last entry into the removed one's place, so the order of the rest is not kept.
    bool Remove(const TKey& key) {
        std::size_t index = 0;
        while (index < keys_.size() && !(keys_[index] == key)) {
            ++index;
        }
        if (index == keys_.size()) {
            return false;
        }
        const std::size_t last = keys_.size() - 1;
        if (keys_.size() > 1) {
            keys_[index] = keys_[last];
            values_[index] = At(values_, static_cast<int>(last));
        }
        Resize(static_cast<int>(last));
        return true;
    }

    // Keeps the first min(old, count) entries of each array; new entries hold default keys and values.
    void Resize(int count) {
        if (count < 0) {
            throw platform::ArgumentOutOfRangeError("newSize", "Non-negative number required.");
        }
        keys_.resize(static_cast<std::size_t>(count));
        values_.resize(static_cast<std::size_t>(count));
    }

    void Clear() { Resize(0); }

private:
    int IndexOf(const TKey& key) const {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (lookup::StoredKeyEquals(keys_[i], key)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    template <class T>
    static const T& At(const std::vector<T>& array, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
            throw platform::IndexOutOfRangeError("Index was outside the bounds of the array.");
        }
        return array[static_cast<std::size_t>(index)];
    }

    std::vector<TKey> keys_;
    std::vector<TValue> values_;
};

}  // namespace corvane
