#pragma once

#include <string>

#include "foundation/tables/LookupKey.h"
#include "foundation/tables/LookupTable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"

namespace corvane {

// Reacts on the target its table gives for a key. A key the table does not hold does nothing, silently; a
// missing key (an empty or destroyed reference, or the empty text) is a content error and is warned about.
template <class TKey, class TTarget>
class KeyedReaction : public platform::Behaviour {
public:
    class Table : public LookupTable<TKey, platform::Ref<TTarget>> {
    public:
        using LookupTable<TKey, platform::Ref<TTarget>>::LookupTable;
    };

    static constexpr const char* kMissingKeyWarning = "A reaction was asked for without a key.";

    Table reactionTable;

    void React(const TKey& key) {
        if (IsMissingKey(key)) {
            platform::Debug::LogWarning(kMissingKeyWarning, this);
            return;
        }
        platform::Ref<TTarget> target;
        if (reactionTable.TryGet(key, target)) {
            OnReact(key, target);
        }
    }

protected:
    // `target` is the table's entry as authored: it may be empty or destroyed.
    virtual void OnReact(const TKey& key, const platform::Ref<TTarget>& target) = 0;

private:
    static bool IsMissingKey(const TKey& key) {
        if constexpr (lookup::IsRef<TKey>::value) {
            return !key;
        } else {
            return lookup::IsEmptyKey(key);
        }
    }
};

}  // namespace corvane
