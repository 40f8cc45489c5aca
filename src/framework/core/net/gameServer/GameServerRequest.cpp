#include "framework/core/net/gameServer/GameServerRequest.hpp"

namespace trivok {

std::shared_ptr<MobileConfigVO> GameServerRequest::_mobileConfigVO;

void GameServerRequest::emulateResponseWithObject(nlohmann::json answer) {
    responseJSON = std::move(answer);
    emulated = true;
    networkError = false;
}

}  // namespace trivok
