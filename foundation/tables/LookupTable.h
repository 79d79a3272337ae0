#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "foundation/tables/LookupKey.h"
#include "platform/core/Errors.h"

namespace corvane {

// A key-to-value table authored as two parallel arrays and searched linearly; it lives inside a component's
// or asset's serialized fields and is only read at run time. With duplicate keys the lowest index wins.
template <class TKey, class TValue>
class LookupTable {
public:
    LookupTable() = default;
    // The authored content (what deserialisation fills in).
    LookupTable(std::vector<TKey> keys, std::vector<TValue> values)
        : keys_(std::move(keys)), values_(std::move(values)) {}
    virtual ~LookupTable() = default;
    LookupTable(const LookupTable&) = default;
    LookupTable& operator=(const LookupTable&) = default;

    // Raises KeyNotFoundError when no stored key equals the key.
    TValue Get(const TKey& key) const {
        std::size_t index = 0;
        if (!Find(key, index)) {
            throw platform::KeyNotFoundError("The key '" + lookup::KeyText(key) +
                                             "' was not found in the lookup table.");
        }
        return ValueAt(index);
    }
    TValue operator[](const TKey& key) const { return Get(key); }

    // Not found: the default value and false.
    bool TryGet(const TKey& key, TValue& value) const {
        std::size_t index = 0;
        if (!Find(key, index)) {
            value = TValue{};
            return false;
        }
        value = ValueAt(index);
        return true;
    }

    const std::vector<TKey>& keys() const { return keys_; }
    const std::vector<TValue>& values() const { return values_; }

protected:
    // How a stored key matches a query; a derived table may compare its keys its own way.
    virtual bool KeysEqual(const TKey& stored, const TKey& query) const {
        return lookup::StoredKeyEquals(stored, query);
    }

private:
    bool Find(const TKey& key, std::size_t& index) const {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (KeysEqual(keys_[i], key)) {
                index = i;
                return true;
            }
        }
        return false;
    }

    // Arrays of unequal length are a content error.
    const TValue& ValueAt(std::size_t index) const {
        if (index >= values_.size()) {
            throw platform::IndexOutOfRangeError("Index was outside the bounds of the array.");
        }
        return values_[index];
    }

    std::vector<TKey> keys_;
    std::vector<TValue> values_;
};

}  // namespace corvane
