#include "model/ModelGame03Trivok.hpp"

#include "bridge/EnginesManager.hpp"

namespace trivok {

std::string_view ModelGame03Trivok::engineType() const {
    return EnginesManager::TRIVOK;
}

}  // namespace trivok
