#pragma once

#include <algorithm>
#include <vector>

namespace corvane {

class EnumerableExtensions {
public:
    // For each item in order, removes its first occurrence from the list; items the list lacks are skipped.
    template <class T, class Items>
    static void RemoveEach(std::vector<T>& list, const Items& items) {
        for (const auto& item : items) {
            const auto found = std::find(list.begin(), list.end(), item);
            if (found != list.end()) {
                list.erase(found);
            }
        }
    }
};

}  // namespace corvane
