#pragma once
// Helpers for lists: the nearest empty slot, lookups by a field of the items, removal, and the
// game start's colour shuffle. Lists of records are JSON arrays, in which null is an empty slot.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/loop/Random.hpp"

namespace trivok {

class ArrayUtil {
  public:
    // The empty slot nearest to `start`, looking at start + d before start - d; positions past
    // the end count as empty. -1 when there is none.
    static int getNearestNullIndex(const nlohmann::json& list, int start = 0);
    static nlohmann::json getSubArrayByProperty(const nlohmann::json& list, std::string_view field);
    // The first item whose field equals `value` (a number matching its decimal text); null if none.
    static nlohmann::json getItemByProperty(const nlohmann::json& list, std::string_view field,
                                            const nlohmann::json& value);
    static int nonNullCount(const nlohmann::json& list);
    // Searching from the end, removes and answers the first match; null when none matches.
    static nlohmann::json removeItemByProperty(nlohmann::json& list, std::string_view field,
                                               const nlohmann::json& value, bool strict = false);
    static nlohmann::json skipNulls(const nlohmann::json& list);

    // Removes the first occurrence of `item`; answers its index, or -1.
    template <class T>
    static int removeItem(std::vector<T>& list, const T& item) {
        const auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end()) return -1;
        const auto index = static_cast<int>(found - list.begin());
        list.erase(found);
        return index;
    }
    template <class T>
    static void pushUnique(std::vector<T>& list, const T& item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    // For each pass, as many swaps as the list is long, of two positions drawn independently
    // (a position may meet itself). Not a uniform permutation, and meant so.
    template <class T>
    static void shuffled(std::vector<T>& list, Random& random, int passes = 1) {
        const std::size_t n = list.size();
        if (n == 0) return;
        const auto draw = [&] {
            return std::min(n - 1,
                            static_cast<std::size_t>(random.next() * static_cast<double>(n)));
        };
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t a = draw();
                const std::size_t b = draw();
                std::swap(list[a], list[b]);
            }
        }
    }
};

}  // namespace trivok
