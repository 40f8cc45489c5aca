/*
 * Carries the part of a command's life that its subclasses share. init hands over the models and
 * the queue, onFinished reports the end to that queue, and dispose lets go of what was held. The
 * queue is kept as a weak pointer, because it owns its commands.
 */
#include "flow/commands/base/BaseCommand.hpp"

#include "flow/commands/CommandsManager.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/mobile/utils/MobieUtils.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "model/GameSettingsController.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "views/sounds/GameSounds.hpp"

namespace trivok {

void BaseCommand::init(CommandParams commandParams, const std::shared_ptr<CommandsManager>& queue,
                       std::shared_ptr<MainGameModel> main, std::shared_ptr<ModelGameXXBase> game) {
    params = std::move(commandParams);
    commandManager = queue;
    mainModel = std::move(main);
    gameModel = std::move(game);
    // Kept in a member of its own, so it can still be read once dispose has dropped the game
    // model.
    if (gameModel) gameSession = gameModel->gameSessionInfo;
    gameSettingsController = SystemManager::instance()->controllerGet<GameSettingsController>();
}

void BaseCommand::onFinished() {
    if (isFinished) return;
    // Set before the queue is told, so a finish or cancel arriving during that call returns at the
    // guard above.
    isFinished = true;
    // The queue lets go of this command inside the call below.
    const std::shared_ptr<BaseCommand> pinned = shared_from_this();
    if (const auto queue = manager()) queue->onCommandFinished(*this);
}

void BaseCommand::loopBegin() {
    EnterFramePlayer::addFunction({shared_from_this(), &BaseCommand::loopOnFrame});
}

void BaseCommand::loopStop() {
    // Names the same object and method as loopBegin, which is how the entry is found again.
    EnterFramePlayer::removeFunction({shared_from_this(), &BaseCommand::loopOnFrame});
}

void BaseCommand::dispose() {
    EVENTS::instance().stopListenAll(this);
    // loopStop here calls shared_from_this, so a shared_ptr must still own the command: run from a
    // destructor, it would throw std::bad_weak_ptr.
    loopStop();
    commandManager.reset();
    mainModel.reset();
    gameModel.reset();
    gameSettingsController.reset();
}

void BaseCommand::vibroSound(std::optional<std::string_view> sound, double vibrationSeconds) {
    // True after dispose too, which clears the settings: a late call then plays nothing.
    if (!gameSession || !gameSettingsController) return;
    const GameSettingsController& settings = *gameSettingsController;
    const bool online = gameSession->isPvP;
    if (sound && (online ? settings.soundsPvP() : settings.soundsSingle())) {
        GameSounds::playSound(*sound);
    }
    if (vibrationSeconds > 0 && (online ? settings.vibroPvP() : settings.vibroSingle())) {
        MobieUtils::vibrate(vibrationSeconds);
    }
}

}  // namespace trivok
