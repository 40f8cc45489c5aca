/*
 * Holds the choices of the start screen, keeps them in the settings file and turns them into a
 * game session. The current game and mode select which stored keys and defaults apply, so both
 * must be set before the players or settings are loaded. Loading raises flags that hold back
 * saving, and while a room is chosen the sides, settings and random colours are not written.
 * createGameSessionInfoVO then reads the sides and seats the people and computers they stand for.
 */
#include "views/dialogs/startGame/StartGameSetup.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "framework/mobile/net/GameServerManager.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/system/SystemManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {
using C = ColorRivalChoice;

// Indexed by a choice's index, so the order must match the white, red, black of the constructor.
constexpr const char* LETTERS[3] = {"w", "r", "b"};

// The stored sides' defaults by [mode][game][choice index].
constexpr int SIDE_DEFAULTS[2][2][3] = {
    {{C::PLAYER_HUMAN, C::PLAYER_AI, C::PLAYER_AI}, {C::PLAYER_HUMAN, C::PLAYER_AI, C::PLAYER_AI}},
    {{C::PLAYER_YOU, C::PLAYER_HUMAN, C::PLAYER_HUMAN},
     {C::PLAYER_YOU, C::PLAYER_HUMAN, C::PLAYER_HUMAN}},
};

// A stored whole number in [0, count), else the fallback: the file is outside input.
int storedIndex(const char* key, int count, int fallback) {
    const auto v = SharedObjectModel::getInteger(StartGameSetup::FILE, key, fallback);
    return v >= 0 && v < count ? int(v) : fallback;
}
}  // namespace

StartGameSetup::StartGameSetup() {
    choices = {std::make_shared<C>(0, ChessCodes::COLOR_WHITE),
               std::make_shared<C>(1, ChessCodes::COLOR_RED),
               std::make_shared<C>(2, ChessCodes::COLOR_BLACK)};
    // Each chooser is given the other two, which its conflict rules have to take into account.
    choices[0]->connect(choices[1], choices[2]);
    choices[1]->connect(choices[0], choices[2]);
    choices[2]->connect(choices[1], choices[0]);
}

int StartGameSetup::settingGameType() {
    return storedIndex("g1_gametype", 2, C::GAME_CHESS2);
}
void StartGameSetup::setSettingGameType(int value) {
    SharedObjectModel::setSetting(FILE, "g1_gametype", value);
}
int StartGameSetup::settingGameMode() {
    return storedIndex("g1_mode", 2, C::MODE_SINGLE);
}
void StartGameSetup::setSettingGameMode(int value) {
    SharedObjectModel::setSetting(FILE, "g1_mode", value);
}
int StartGameSetup::settingRandomColors() const {
    return storedIndex("g1_random_colors", 2, 0);
}
void StartGameSetup::setSettingRandomColors(int value) {
    if (roomChosen) return;
    SharedObjectModel::setSetting(FILE, "g1_random_colors", value);
}

void StartGameSetup::updateChoices() {
    for (const auto& choice : choices)
        choice->update(currentGame, currentMode);
}

std::string StartGameSetup::sideKey(const ColorRivalChoice& choice) const {
    // Each mode and game has its own set of sides. Red in an online game for three is stored as
    // g1_mult_trivok_r. Loading and saving share this key, so a changed form loses what players
    // have stored.
    return std::string(currentMode == C::MODE_SINGLE ? "g1_sing_" : "g1_mult_") +
           (currentGame == C::GAME_CHESS2 ? "chess2_" : "trivok_") + LETTERS[choice.index];
}

int StartGameSetup::sideDefault(const ColorRivalChoice& choice) const {
    // The mode and game are used as indices and must be 0 or 1, which storedIndex ensures for
    // values read from the file.
    return SIDE_DEFAULTS[currentMode][currentGame][choice.index];
}

std::vector<std::shared_ptr<ColorRivalChoice>> StartGameSetup::takenChoices() const {
    // Chess for two has no red side, so the middle choice is left out of loading, saving, checking
    // and seating.
    if (currentGame == C::GAME_CHESS2) return {choices[0], choices[2]};
    return {choices[0], choices[1], choices[2]};
}

void StartGameSetup::settingPlayersLoad() {
    flagIgnoreSavePlayers = true;
    // The sides are set one after another and pass through mixtures the rules forbid. With
    // conflicts on, setting one side could change another that was already loaded.
    for (const auto& choice : choices)
        choice->ignoreConflicts = true;
    for (const auto& choice : takenChoices()) {
        const std::string key = sideKey(*choice);
        choice->setSelected(storedIndex(key.c_str(), 3, sideDefault(*choice)));
    }
    // A stored combination the choosers' rules could not have made (two computers and nobody
    // at this device, say) would give a game without a person: the defaults stand instead.
    if (!combinationKeepsRules()) {
        for (const auto& choice : takenChoices())
            choice->setSelected(sideDefault(*choice));
    }
    // The rules come back only when the whole combination is in place, and saving after them.
    for (const auto& choice : choices)
        choice->ignoreConflicts = false;
    flagIgnoreSavePlayers = false;
}

bool StartGameSetup::combinationKeepsRules() const {
    // The PLAYER_ values serve as indices here, so they must stay within 0 to 2.
    int counts[3] = {0, 0, 0};
    for (const auto& choice : takenChoices())
        ++counts[choice->selected()];
    // At one device nobody is "you" and at least one side needs a person, so three computers fail.
    if (currentMode == C::MODE_SINGLE)
        return counts[C::PLAYER_YOU] == 0 && counts[C::PLAYER_HUMAN] > 0;
    const bool aiAllowed = currentGame == C::GAME_TRIVOK;
    // Online there is exactly one "you" and at least one other person. You, a person and a
    // computer pass in the game for three, while chess for two takes no computer.
    return counts[C::PLAYER_YOU] == 1 && counts[C::PLAYER_HUMAN] > 0 &&
           (aiAllowed || counts[C::PLAYER_AI] == 0);
}

void StartGameSetup::settingPlayersSave() const {
    // Without the flag, a save set off by loading would store a half-loaded combination.
    if (flagIgnoreSavePlayers || roomChosen) return;
    for (const auto& choice : takenChoices())
        SharedObjectModel::setSetting(FILE, sideKey(*choice), choice->selected());
}

void StartGameSetup::settingSettingsLoad() {
    flagIgnoreSaveSettings = true;
    // Each mode remembers its own time control, while the computer's level is shared by both.
    const std::string timeKey = "g1_timecontr_" + std::to_string(currentMode);
    currentTime = storedIndex(timeKey.c_str(), TIME_CONTROLS, DEFAULT_TIME);
    aiValue =
        std::clamp(SharedObjectModel::getNumber(FILE, "g1_ai_difficult", DEFAULT_AI), 0.0, 1.0);
    flagIgnoreSaveSettings = false;
}

void StartGameSetup::settingSettingsSave() const {
    if (flagIgnoreSaveSettings || roomChosen) return;
    SharedObjectModel::setSetting(FILE, "g1_timecontr_" + std::to_string(currentMode), currentTime);
    SharedObjectModel::setSetting(FILE, "g1_ai_difficult", aiValue);
}

std::shared_ptr<GameSessionInfoVO> StartGameSetup::createGameSessionInfoVO(
    const Owner& owner) const {
    auto game = std::make_shared<GameSessionInfoVO>();
    const auto taken = takenChoices();
    const bool online = currentMode == C::MODE_MULTIPAYER;
    // Starts from all sides and loses one for each computer. Three sides with one computer give 2,
    // which becomes pvpPlayersMax.
    int humans = int(taken.size());
    bool ownerSeated = false;
    std::vector<GameSessionInfoVO::Seat> localPeople;
    for (const auto& choice : taken) {
        switch (choice->selected()) {
            case C::PLAYER_YOU:
                // Online only this player and the computers are seated now. Sides meant for other
                // people stay without a seat until those people join the room.
                if (online) game->addPlayer(choice->color, false, true);
                break;
            case C::PLAYER_HUMAN:
                if (!online) {
                    // The first person at this device counts as "me" and the following ones do
                    // not, so the session has a single owner.
                    localPeople.push_back(game->addPlayer(choice->color, false, !ownerSeated));
                    ownerSeated = true;
                }
                break;
            default:
                game->addPlayer(choice->color, true, false)->setAiDifficult(aiValue);
                --humans;
                break;
        }
    }
    game->gameIndex = currentGame;
    game->isPvP = online;
    game->aiDifficult = roundHalfUp(aiValue * 1000) / 1000;
    game->isRandomColor = randomColors ? 1 : 0;
    game->timeLimit = currentTime;
    game->pvpPlayersMax = humans;
    game->pvpPlayersNum = 1;
    // Online with no side set to "you" there is no such seat, and the owner's details are left
    // out.
    if (const auto me = game->getMyPlayerInfo()) {
        me->pvpName = owner.name;
        me->pvpImageURL = owner.photoUrl;
        me->pvpRating = owner.rating;
        me->pvpUid = owner.uid;
        me->pvpPlatform = owner.platform;
    }
    // People sharing the device all play at the owner's rating, but only the owner's seat carries
    // the name and photo.
    for (const auto& person : localPeople)
        person->pvpRating = owner.rating;
    game->generateRoomCirrusID();
    return game;
}

void StartGameSetup::startAtThisDevice(const Owner& owner) const {
    auto game = createGameSessionInfoVO(owner);
    // The same event that DialogPvPWait sends once a room is complete.
    EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, game);
}

StartGameSetup::Owner StartGameSetup::ownerOf(BaseGameModel& model) {
    Owner owner{model.myAliasName(), model.myPhotoUrl(), model.userRating(), std::nullopt,
                std::nullopt};
    // The player's id on the app server and the device's platform, as the lobby knows them.
    if (const auto& server = SystemManager::instance()->server()) {
        owner.uid = server->getUID();
        owner.platform = server->getPlatformCode();
    }
    return owner;
}

}  // namespace trivok
