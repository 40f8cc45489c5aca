/*
 * Reads one layout record's fields, turning a missing key or a value that JsonRead cannot convert
 * into a fallback instead of an error.
 */
#include "framework/view/LayoutRecord.hpp"

#include <nlohmann/json.hpp>

#include "framework/utils/JsonRead.hpp"
#include "framework/view/BaseDialogEx.hpp"

namespace trivok {

double LayoutRecord::number(const char* key, double fallback) const {
    const auto it = _record.find(key);
    return it == _record.end() ? fallback : JsonRead::number(*it).value_or(fallback);
}

std::string LayoutRecord::text(const char* key) const {
    const auto it = _record.find(key);
    return it == _record.end() ? std::string() : JsonRead::text(*it).value_or(std::string());
}

std::string LayoutRecord::picture() const {
    const std::string name = text("name");
    if (text("class") != BaseDialogEx::CLASS_CONTAINER || !name.starts_with("img_")) return {};
    // "img_coin__2" gives "img_coin"; without a "__" find returns npos and substr keeps the whole
    // name.
    return name.substr(0, name.find("__"));
}

}  // namespace trivok
