#pragma once
// One step of a game run by the command queue: it starts when it reaches the queue's head, may be
// paused by a command put in front of it and resumed later (never started twice), queues its
// successor and then finishes, or is cancelled. Either way the queue disposes of it: a disposed
// command holds no subscriptions, no frame function and no models.

#include <memory>
#include <optional>
#include <string_view>

#include "flow/commands/base/CommandParams.hpp"

namespace trivok {

class CommandsManager;
class GameSessionInfoVO;
class GameSettingsController;
class MainGameModel;
class ModelGameXXBase;

class BaseCommand : public std::enable_shared_from_this<BaseCommand> {
  public:
    virtual ~BaseCommand() = default;

    virtual void init(CommandParams commandParams, const std::shared_ptr<CommandsManager>& manager,
                      std::shared_ptr<MainGameModel> main, std::shared_ptr<ModelGameXXBase> game);
    virtual void start() {}
    virtual void pause() { isPaused = true; }
    virtual void resume() { isPaused = false; }
    virtual void cancel() { onFinished(); }
    virtual void finish() { onFinished(); }
    // Drops every subscription, the frame function and the models; the session stays.
    virtual void dispose();
    // The class's name, for the queue's log lines.
    [[nodiscard]] virtual std::string_view name() const = 0;

    CommandParams params;
    bool isFinished = false;
    bool isPaused = false;

  protected:
    // Tells the queue once; a second finish or cancel does nothing.
    virtual void onFinished();
    virtual void loopBegin();
    virtual void loopOnFrame() {}
    virtual void loopStop();
    // The move's sound and vibration, as the settings for online or local games allow.
    void vibroSound(std::optional<std::string_view> sound = std::nullopt,
                    double vibrationSeconds = 0);
    [[nodiscard]] std::shared_ptr<CommandsManager> manager() const { return commandManager.lock(); }

    std::weak_ptr<CommandsManager> commandManager;
    std::shared_ptr<MainGameModel> mainModel;
    std::shared_ptr<ModelGameXXBase> gameModel;
    std::shared_ptr<GameSessionInfoVO> gameSession;
    std::shared_ptr<GameSettingsController> gameSettingsController;
};

}  // namespace trivok
