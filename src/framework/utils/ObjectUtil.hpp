#pragma once
// Helpers for records (JSON objects): class names, deep copies, emptiness, lists under keys and
// JSON text for the log. "Equal" lets a number match its decimal text; "identical" does not.

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace trivok {

class ObjectUtil {
  public:
    // The class name without its namespaces: "trivok::DialogEndGame" gives "DialogEndGame".
    static std::string shortClassName(const std::type_info& type);
    template <class T>
    static std::string treatClassName(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return shortClassName(typeid(value));
        }
    }

    static bool equal(const nlohmann::json& a, const nlohmann::json& b);
    // Deletes every field whose value is identical (strict) or equal to `value`.
    static void deleteByValue(nlohmann::json& record, const nlohmann::json& value,
                              bool strict = true);
    static nlohmann::json copyObject(const nlohmann::json& value);
    static std::vector<std::string> getPropertyNameArray(const nlohmann::json& record);
    static nlohmann::json objectToArray(const nlohmann::json& record);
    // True for null, "", [] and {}; false for numbers and truth values, 0 and false included.
    static bool empty(const nlohmann::json& value);
    static void pushToPropertyArray(nlohmann::json& record, std::string_view key,
                                    const nlohmann::json& value, bool unique = false);
    static void removeFromPropertyArray(nlohmann::json& record, std::string_view key,
                                        const nlohmann::json& value);
    // The JSON text, shortened by StringUtil::limitDebugString when max >= 0. Text that is not
    // valid UTF-8 is logged and written with replacement characters.
    static std::string stringify(const nlohmann::json& value, int max = -1);
};

}  // namespace trivok
