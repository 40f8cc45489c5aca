#include "model/ModelGame02Chess2.hpp"

#include "bridge/EnginesManager.hpp"

namespace trivok {

std::string_view ModelGame02Chess2::engineType() const {
    return EnginesManager::CHESS2;
}

}  // namespace trivok
