/*
 * Reads the opening books on a timer instead of inside init, and picks the hint count out of the
 * profile fields before the base model is offered them.
 */
#include "core/model/MainGameModel.hpp"

#include "core/AssetLib.hpp"
#include "core/model/OpeningsModel.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

MainGameModel::MainGameModel(std::shared_ptr<MobileConfigVO> config)
    : BaseGameModel(std::move(config)) {}

bool MainGameModel::init(Callback<double> progress) {
    _progress = std::move(progress);
    _openings = std::make_shared<OpeningsModel>();
    const auto self = std::static_pointer_cast<MainGameModel>(shared_from_this());
    Loop::main().setTimeout(OPENINGS_INIT_DELAY, Callback<>(self, &MainGameModel::loadOpenings));
    return true;
}

void MainGameModel::loadOpenings() {
    // The lambda carries its own copy of the progress callback, so reports reach it without going
    // through this model.
    _openings->init(AssetLib::byteFiles(), [progress = _progress](double p) { progress(p); });
}

void MainGameModel::applyProfileField(std::string_view key, int value) {
    if (key == "userHints") {
        userHints = value;
        return;
    }
    BaseGameModel::applyProfileField(key, value);
}

}  // namespace trivok
