/*
 * Searches and filters JSON arrays whose items may be null or lack the wanted field. A list that
 * is not an array is not an error: each function returns its own empty result, such as -1, 0, null
 * or an empty array.
 */
#include "framework/utils/ArrayUtil.hpp"

#include <nlohmann/json.hpp>

#include "framework/utils/ObjectUtil.hpp"

namespace trivok {

using nlohmann::json;

namespace {
// Positions past the end count as empty. index must not be negative, since it is cast to an
// unsigned type.
bool isEmptySlot(const json& list, long index) {
    return index >= static_cast<long>(list.size()) ||
           list[static_cast<std::size_t>(index)].is_null();
}

// The pointer leads into item, so it is valid only while item is unchanged. A field that holds
// null gives a pointer to that null, not nullptr.
const json* fieldOf(const json& item, std::string_view field) {
    if (!item.is_object()) return nullptr;
    const auto found = item.find(field);
    return found == item.end() ? nullptr : &*found;
}
}  // namespace

int ArrayUtil::getNearestNullIndex(const json& list, int start) {
    if (!list.is_array()) return -1;
    const long from = std::max(start, 0);
    if (from >= static_cast<long>(list.size())) return static_cast<int>(from);
    // Searches outwards, trying the higher index first at each distance. In [1,null,3,4], start 2
    // gives 1, but start 3 gives 4, the place just past the end, which is nearer than index 1.
    for (long distance = 0; distance <= static_cast<long>(list.size()); ++distance) {
        if (isEmptySlot(list, from + distance)) return static_cast<int>(from + distance);
        if (from - distance >= 0 && isEmptySlot(list, from - distance)) {
            return static_cast<int>(from - distance);
        }
    }
    return -1;
}

json ArrayUtil::getSubArrayByProperty(const json& list, std::string_view field) {
    json values = json::array();
    if (!list.is_array() || field.empty()) return values;
    for (const json& item : list) {
        const json* value = fieldOf(item, field);
        // Items without the field add a null, so values[i] always belongs to list[i].
        values.push_back(value != nullptr ? *value : json());
    }
    return values;
}

json ArrayUtil::getItemByProperty(const json& list, std::string_view field, const json& value) {
    if (!list.is_array() || field.empty()) return nullptr;
    for (const json& item : list) {
        const json* found = fieldOf(item, field);
        // An item lacking the field does not match, even when value is null. The first match is
        // returned as a copy.
        if (found != nullptr && ObjectUtil::equal(*found, value)) return item;
    }
    return nullptr;
}

int ArrayUtil::nonNullCount(const json& list) {
    if (!list.is_array()) return 0;
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const json& item) { return !item.is_null(); }));
}

json ArrayUtil::removeItemByProperty(json& list, std::string_view field, const json& value,
                                     bool strict) {
    if (!list.is_array() || field.empty()) return nullptr;
    // Runs from the end, so the last match is removed, whereas getItemByProperty() finds the
    // first. Only one item goes.
    for (std::size_t i = list.size(); i-- > 0;) {
        const json* found = fieldOf(list[i], field);
        if (found == nullptr) continue;
        if (strict ? *found == value : ObjectUtil::equal(*found, value)) {
            // Moved out before erase() destroys the element; found points into it and must not be
            // used after this.
            json item = std::move(list[i]);
            list.erase(i);
            return item;
        }
    }
    return nullptr;
}

json ArrayUtil::skipNulls(const json& list) {
    // Null here tells a wrong type apart from an array with nothing left, which gives [].
    if (!list.is_array()) return nullptr;
    json kept = json::array();
    for (const json& item : list) {
        if (!item.is_null()) kept.push_back(item);
    }
    return kept;
}

}  // namespace trivok
