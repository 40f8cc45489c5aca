/*
 * Names the engine that the shared game model asks for.
 */
#include "core/model/ModelGame03Trivok.hpp"

#include "core/controller/EnginesManager.hpp"

namespace trivok {

std::string_view ModelGame03Trivok::engineType() const {
    return EnginesManager::TRIVOK;
}

}  // namespace trivok
