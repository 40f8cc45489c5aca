/*
 * Works on JSON values whose shape is not known beforehand: where a record is not an object, the
 * readers give an empty list and the writers leave it as it is. Two notions of sameness run
 * through the code: the library's own ==, and the looser equal() built on it, which deleteByValue
 * takes when strict is off. No state is kept between calls.
 */
#include "framework/utils/ObjectUtil.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "framework/utils/Log.hpp"
#include "framework/utils/StringUtil.hpp"

namespace trivok {

using nlohmann::json;

std::string ObjectUtil::shortClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The cut comes before the search for the last "::", since the arguments in Box<ns::Item> have
    // colons of their own and would give "Item>".
    name = name.substr(0, name.find('<'));  // no template arguments
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool ObjectUtil::equal(const json& a, const json& b) {
    if (a == b) return true;
    // Parsing without exceptions turns bad text into a discarded value, which is no number: 5
    // matches "5" and "5.0" but not "abc".
    const auto numberAndText = [](const json& number, const json& text) {
        if (!number.is_number() || !text.is_string()) return false;
        const json parsed = json::parse(text.get<std::string>(), nullptr, false);
        return parsed.is_number() && parsed == number;
    };
    return numberAndText(a, b) || numberAndText(b, a);
}

void ObjectUtil::deleteByValue(json& record, const json& value, bool strict) {
    if (!record.is_object()) return;
    for (auto it = record.begin(); it != record.end();) {
        const bool match = strict ? *it == value : equal(*it, value);
        it = match ? record.erase(it) : std::next(it);
    }
}

json ObjectUtil::copyObject(const json& value) {
    return value;
}  // JSON values copy deeply

std::vector<std::string> ObjectUtil::getPropertyNameArray(const json& record) {
    std::vector<std::string> names;
    if (record.is_object()) {
        for (const auto& [key, value] : record.items())
            names.push_back(key);
    }
    return names;
}

json ObjectUtil::objectToArray(const json& record) {
    json values = json::array();
    if (record.is_object()) {
        for (const auto& [key, value] : record.items())
            values.push_back(value);
    }
    return values;
}

bool ObjectUtil::empty(const json& value) {
    if (value.is_null()) return true;
    // json::empty() answers false for a string of any length, so the text itself is asked.
    if (value.is_string()) return value.get_ref<const std::string&>().empty();
    if (value.is_array() || value.is_object()) return value.empty();
    return false;
}

void ObjectUtil::pushToPropertyArray(json& record, std::string_view key, const json& value,
                                     bool unique) {
    if (!record.is_object()) return;
    // A missing key is created here as null and then becomes a list; a value of another type under
    // the key is replaced by the list.
    json& list = record[std::string(key)];
    if (!list.is_array()) list = json::array();
    // Compares with ==, so 1 and "1" can stand side by side in a unique list.
    if (unique && std::find(list.begin(), list.end(), value) != list.end()) return;
    list.push_back(value);
}

void ObjectUtil::removeFromPropertyArray(json& record, std::string_view key, const json& value) {
    if (!record.is_object()) return;
    const auto found = record.find(key);
    if (found == record.end() || !found->is_array()) return;
    // Takes out the first match; later duplicates stay.
    const auto item = std::find(found->begin(), found->end(), value);
    if (item != found->end()) found->erase(item);
}

std::string ObjectUtil::stringify(const json& value, int max) {
    std::string text;
    try {
        // dump() throws on invalid UTF-8; the second call keeps the same compact layout.
        text = value.dump();
    } catch (const json::exception& e) {
        Log::error("Error while stringifying json in ObjectUtil.stringify()", e.what());
        text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return max >= 0 ? StringUtil::limitDebugString(text, max) : text;
}

}  // namespace trivok
