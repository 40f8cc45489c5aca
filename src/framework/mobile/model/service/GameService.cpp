#include "framework/mobile/model/service/GameService.hpp"

#include "platform/loop/Loop.hpp"

namespace trivok {

void GameService::start(Callback<bool> ready) {
    Loop::main().setTimeout(0, Callback<>(shared_from_this(), [ready] { ready(true); }));
}

}  // namespace trivok
