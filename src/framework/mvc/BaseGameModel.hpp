#pragma once
// The base of the game model: the application state, the player's rating, name and avatar, and
// the game clock. Start-up copies the player's saved profile into it.

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "framework/utils/SecureInt.hpp"
#include "platform/loop/Callback.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

struct MobileConfigVO;

class BaseGameModel : public std::enable_shared_from_this<BaseGameModel> {
  public:
    // A profile field of the saves: the key and the range a stored value must lie in.
    struct ProfileField {
        std::string_view key;
        int min;
        int max;
    };
    // The only keys a save may write into the model; anything else in the profile is skipped.
    static const ProfileField PROFILE_FIELDS[5];

    explicit BaseGameModel(std::shared_ptr<MobileConfigVO> config);
    virtual ~BaseGameModel() = default;
    BaseGameModel(const BaseGameModel&) = delete;
    BaseGameModel& operator=(const BaseGameModel&) = delete;

    // Answers whether the model reports its own start-up progress through `progress` (ratio 0 to
    // 1); the base needs none.
    virtual bool init(Callback<double> progress);

    // Copies the save's profile record ("user") into the model: only the profile fields, each only
    // as a whole number within its range. An empty save changes nothing.
    void updateModelFromObject(const nlohmann::json& save);

    std::string state;
    [[nodiscard]] const std::shared_ptr<MobileConfigVO>& config() const { return _config; }

    [[nodiscard]] int userRating() const { return _userRating; }
    void setUserRating(int rating);
    // The rating as shown, eased towards the rating by the rating panel; NaN before the first.
    double display_userRating = std::numeric_limits<double>::quiet_NaN();
    int userLevel = 1;
    // Kept as a secure integer, so the plain amount never stands in memory.
    [[nodiscard]] int userMoney() const { return _userMoney.val(); }
    void setUserMoney(int money) { _userMoney.val(money); }
    int energy = 5;

    // The stored alias, else the game service's name, else "Player " and three digits, stored.
    std::string myAliasName();
    // The stored avatar address, else one of the three embedded frogs, stored.
    std::string myPhotoUrl();

    // The game clock, in milliseconds of the loop's clock.
    void gameSessionStarted(int offsetSeconds = 0);
    void gameSessionPause(bool paused);
    void gameSessionEnded();
    // Whole seconds of play, pauses excluded; 0 while no game has started in this run.
    [[nodiscard]] int gameTimeDuration() const;

  protected:
    void setDefault();
    // Sets one accepted profile field; a subclass adds the fields of its own (userHints).
    virtual void applyProfileField(std::string_view key, int value);

  private:
    std::shared_ptr<MobileConfigVO> _config;
    int _userRating = 0;
    SecureInt _userMoney{1000};
    // None until the first game of the run starts its clock.
    std::optional<Millis> _sessionStart;
    Millis _sessionEnd = -1;
    bool _paused = false;
    Millis _pauseStart = 0;
    Millis _pauseTotal = 0;
};

}  // namespace trivok
