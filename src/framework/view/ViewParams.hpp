#pragma once
// What a layout-built view is constructed with: the child record it was built from (a view made
// by the layout builder) or whatever its opener passes (a dialog), often nothing.

#include <any>
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace trivok {

struct ViewParams {
    std::shared_ptr<const nlohmann::json> json;
    std::any data;
};

}  // namespace trivok
