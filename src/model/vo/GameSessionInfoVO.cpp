/*
 * Holds one game session with its seats and converts it to and from a local record, the fields of
 * a server request and the semicolon text of a room's settings. Incoming data is read into
 * separate values and checked against the game's seats and colours first, so refused input leaves
 * an existing session as it was. Seats are shared pointers found by colour, place or role, and the
 * first match wins. The session also estimates the rating change of an outcome and translates
 * colours between the room and the seats after a swap.
 */
#include "model/vo/GameSessionInfoVO.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/shared/GConfig.hpp"
#include "framework/utils/ELORatingUtils.hpp"
#include "framework/utils/MathUtil.hpp"
#include "model/vo/RecordFields.hpp"
#include "platform/crypto/Digest.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr Colour WHITE = ChessCodes::COLOR_WHITE;
constexpr Colour BLACK = ChessCodes::COLOR_BLACK;
constexpr Colour RED = ChessCodes::COLOR_RED;
// Colours in the order seats are offered and computer seats appended.
constexpr std::array<Colour, 3> SEAT_ORDER = {WHITE, RED, BLACK};
constexpr std::int64_t ID_LIMIT = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t TIME_LIMIT = std::int64_t(1) << 40;  // whole seconds

nlohmann::json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

int maxSeats(int gameIndex) {
    return gameIndex == GameSessionInfoVO::GAME_TRIVOK ? 3 : 2;
}

// The colour must equal one single colour. 0 and a mask of several colours are refused, and red
// passes in the three-seat game alone.
bool colourFitsGame(Colour colour, int gameIndex) {
    if (colour == RED) return gameIndex == GameSessionInfoVO::GAME_TRIVOK;
    return colour == WHITE || colour == BLACK;
}

// Empty parts are kept, so n separators give n + 1 parts: ";;" gives three empty ones. The parts
// are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}
}  // namespace

GameSessionInfoVO::GameSessionInfoVO() : createObjectUnixTime(Loop::main().utcMillis() / 1000) {}

GameSessionInfoVO::Seat GameSessionInfoVO::addPlayer(Colour colour, bool isAI, bool isMe) {
    // No check is made for a seat that already has this colour; a caller that could add a second
    // one has to look first, as getPlayerByColor would find just the earlier one.
    players.push_back(std::make_shared<PlayerInfo>(colour, isAI, isMe));
    return players.back();
}

bool GameSessionInfoVO::removePlayer(Colour colour) {
    const auto found = std::find_if(players.begin(), players.end(),
                                    [colour](const Seat& seat) { return seat->color == colour; });
    if (found == players.end()) return false;
    // This drops the list's pointer alone; a seat that someone else still holds stays alive.
    players.erase(found);
    return true;
}

GameSessionInfoVO::Seat GameSessionInfoVO::getPlayerByColor(Colour colour) const {
    for (const Seat& seat : players)
        if (seat->color == colour) return seat;
    return nullptr;
}

GameSessionInfoVO::Seat GameSessionInfoVO::getPlayerByPlace(int place, int skip) const {
    for (const Seat& seat : players)
        if (seat->place == place && skip-- == 0) return seat;
    return nullptr;
}

GameSessionInfoVO::Seat GameSessionInfoVO::getMyPlayerInfo() const {
    for (const Seat& seat : players)
        if (seat->isMe) return seat;
    return nullptr;
}

GameSessionInfoVO::Seat GameSessionInfoVO::getCreatorPlayerInfo() const {
    for (const Seat& seat : players)
        if (seat->isPVPRoomCreator) return seat;
    return nullptr;
}

GameSessionInfoVO::Seat GameSessionInfoVO::getHumanEnemy(int n) const {
    for (const Seat& seat : players)
        if (!seat->isAI() && !seat->isMe && --n == 0) return seat;
    return nullptr;
}

int GameSessionInfoVO::getHumanPlayersCount() const {
    return static_cast<int>(
        std::count_if(players.begin(), players.end(), [](const Seat& s) { return !s->isAI(); }));
}

bool GameSessionInfoVO::isThereAnyHumanAlive() const {
    return std::any_of(players.begin(), players.end(),
                       [](const Seat& s) { return !s->isAI() && s->isPlayerAlive; });
}

Colour GameSessionInfoVO::getFirstVacantHumanColor() const {
    for (const Colour colour : SEAT_ORDER) {
        // Red has no seat in the two-player game. In the other game white is offered first, then
        // red, then black, and 0 means that no colour is free.
        if (colour == RED && gameIndex == GAME_CHESS2) continue;
        if (!getPlayerByColor(colour)) return colour;
    }
    return 0;
}

// Works out what the seat's rating would change by, taking the opponents one after another. An
// opponent with a place below `p` counts as a loss, an equal place as a draw and a higher one as a
// win. A local game in which no human has moved changes nothing.
int GameSessionInfoVO::getPlayerRatingDeltaIf(int placeHint, Colour colour) const {
    if (!isPvP && !isHumanMadeAMove) return 0;
    const Seat seat = getPlayerByColor(colour);
    if (!seat) return 0;
    int worst = 0;
    for (const Seat& other : players)
        if (other != seat) worst = std::max(worst, other->place);
    int p = 0;
    if (placeHint == -1) {
        // Without a hint the seat is put one place ahead of the worst other. With others at places
        // 0 and 3, `p` is 2, which gives a loss and a win. If that falls to 0 or below, the number
        // of seats less one is used: two seats with the other at place 0 give 1, a loss.
        p = worst - 1;
        if (p <= 0) p = static_cast<int>(players.size()) - 1;
    }
    double rating = seat->pvpRating;
    for (const Seat& other : players) {
        if (other == seat) continue;
        // With any hint other than -1, `p` stays 0. A hint of 1 also rules out the draw, so it
        // wins against each opponent whose place is 0 or higher.
        if (other->place < p) {
            rating = ELORatingUtils::calcLose(rating, other->pvpRating);
        } else if (other->place == p && placeHint != 1) {
            rating = ELORatingUtils::calcDraw(rating, other->pvpRating);
        } else {
            rating = ELORatingUtils::calcWin(rating, other->pvpRating);
        }
    }
    // The running rating keeps its fraction until the end and is then cut towards zero: from 1000,
    // a result of 1011.7 gives 11 and one of 988.3 gives -12.
    return static_cast<int>(rating) - seat->pvpRating;
}

nlohmann::json GameSessionInfoVO::serailizeForSharedObject() const {
    nlohmann::json seats = nlohmann::json::array();
    for (const Seat& seat : players)
        seats.push_back(seat->serailizeForSharedObject());
    // The keys must match those read by deSerailizeFromSharedObject. The online flag, the room's
    // ids and the password are not part of the record, and an unset strength (NaN) is written as
    // null because JSON has no such number.
    return {
        {"utime", createObjectUnixTime},
        {"players", std::move(seats)},
        {"gi", gameIndex},
        {"pm", pvpPlayersMax},
        {"pn", pvpPlayersNum},
        {"ch", gameEndHasCheated},
        {"ur", gameEndNeedUpdateRating},
        {"hm", isHumanMadeAMove},
        {"rc", isRandomColor},
        {"tl", timeLimit},
        {"ad", std::isnan(aiDifficult) ? nlohmann::json() : nlohmann::json(aiDifficult)},
    };
}

bool GameSessionInfoVO::deSerailizeFromSharedObject(const nlohmann::json& record) {
    if (!record.is_object()) return false;
    GameSessionInfoVO read;
    const int lastTime = static_cast<int>(GConfig::timesForGame.size()) - 1;
    // The chain stops at the first field that does not fit. The game index has to be read before
    // the seats, since it decides how many there may be and in which colours.
    bool ok = record::readInt(record, "utime", 0, TIME_LIMIT, read.createObjectUnixTime) &&
              record::readInt(record, "gi", GAME_CHESS2, GAME_TRIVOK, read.gameIndex) &&
              record::readInt(record, "pm", 0, 3, read.pvpPlayersMax) &&
              record::readInt(record, "pn", 0, 3, read.pvpPlayersNum) &&
              record::readFlag(record, "ch", read.gameEndHasCheated) &&
              record::readFlag(record, "ur", read.gameEndNeedUpdateRating) &&
              record::readFlag(record, "hm", read.isHumanMadeAMove) &&
              record::readInt(record, "rc", 0, 1, read.isRandomColor) &&
              record::readInt(record, "tl", 0, lastTime, read.timeLimit) &&
              record::readReal(record, "ad", 0, 1, read.aiDifficult);
    if (!ok) return false;
    const auto seats = record.find("players");
    // A record without seats, or with null in their place, is accepted and gives an empty list.
    if (seats != record.end() && !seats->is_null()) {
        if (!seats->is_array() || int(seats->size()) > maxSeats(read.gameIndex)) return false;
        for (const nlohmann::json& entry : *seats) {
            auto seat = std::make_shared<PlayerInfo>(0, false, false);
            if (!seat->deSerailizeFromSharedObject(entry)) return false;
            // Two seats of one colour are refused, because seats are looked up by colour and the
            // second could not be reached.
            if (!colourFitsGame(seat->color, read.gameIndex) ||
                read.getPlayerByColor(seat->color)) {
                return false;
            }
            read.players.push_back(std::move(seat));
        }
    }
    // Nothing can be refused from here on. The fields are copied one by one, so those outside the
    // record, such as the room's ids, keep their present values.
    createObjectUnixTime = read.createObjectUnixTime;
    players = std::move(read.players);
    gameIndex = read.gameIndex;
    pvpPlayersMax = read.pvpPlayersMax;
    pvpPlayersNum = read.pvpPlayersNum;
    gameEndHasCheated = read.gameEndHasCheated;
    gameEndNeedUpdateRating = read.gameEndNeedUpdateRating;
    isHumanMadeAMove = read.isHumanMadeAMove;
    isRandomColor = read.isRandomColor;
    timeLimit = read.timeLimit;
    aiDifficult = read.aiDifficult;
    return true;
}

void GameSessionInfoVO::addToObjectServerFields(nlohmann::json* fields) const {
    if (!fields) return;
    nlohmann::json& out = *fields;
    out["gi"] = gameIndex;
    out["rc"] = textOrNull(pvpRoomCirrusID);
    out["p"] = textOrNull(pvpPassword);
    out["f"] = pvpIsFast ? "1" : "0";
    out["pm"] = pvpPlayersMax;
    out["pn"] = pvpPlayersNum;
    // Without a creator seat that seat's own fields are missing from the request, and the settings
    // text below carries colour 0 for it.
    if (const Seat creator = getCreatorPlayerInfo()) creator->addToObjectServerFields(fields);
    out["g"] = serverGameSettings();
}

std::string GameSessionInfoVO::serverGameSettings() const {
    int computers = 0;
    for (const Seat& seat : players)
        if (seat->isAI()) computers |= seat->color;
    const Seat creator = getCreatorPlayerInfo();
    const double strength = MathUtil::roundEx(aiDifficult, 2);
    // The shortest text that reads back as the same number: 0.5, 0.13, 1, 0.
    const std::string strengthText = std::isnan(strength) ? "NaN" : fmt::format("{}", strength);
    // Strength 0.5, time index 2, random colour 1, no computer seats and no creator give
    // "0.5;2;1;0;0". Such text does not read back, since 0 is no seat's colour, so a room needs
    // its creator seated first.
    return fmt::format("{};{};{};{};{}", strengthText, timeLimit, isRandomColor, computers,
                       creator ? creator->color : 0);
}

std::optional<GameSessionInfoVO::ServerSettings> GameSessionInfoVO::parseServerGameSettings(
    const std::string& text, int gameIndex) {
    const std::vector<std::string_view> parts = split(text, ';');
    // The five parts are those serverGameSettings writes, in the same order; one part more or less
    // refuses the text.
    if (parts.size() != 5) return std::nullopt;
    const auto strength = record::parseReal(parts[0], 0, 1);
    const auto time = record::parseInt(parts[1], 0, int(GConfig::timesForGame.size()) - 1);
    const auto random = record::parseInt(parts[2], 0, 1);
    const auto mask = record::parseInt(parts[3], 0, ChessCodes::COLORS_MASK);
    const auto creator = record::parseInt(parts[4], 0, RED);
    if (!strength || !time || !random || !mask || !creator) return std::nullopt;
    // "NaN" is what a room without computer seats carries; a computer needs a real strength.
    if (std::isnan(*strength) && *mask != 0) return std::nullopt;
    // The number range alone would let 0 through, so the creator's colour must also be a real one
    // of this game. The mask is tested for red next for the same reason.
    if (!colourFitsGame(Colour(*creator), gameIndex)) return std::nullopt;
    if ((*mask & RED) && gameIndex != GAME_TRIVOK) return std::nullopt;
    return ServerSettings{*strength, int(*time), int(*random), int(*mask), Colour(*creator)};
}

void GameSessionInfoVO::applyServerGameSettings(const ServerSettings& settings) {
    aiDifficult = settings.aiDifficult;
    timeLimit = settings.timeLimit;
    isRandomColor = settings.isRandomColor;
    // A creator already seated is reused and recoloured, so applying settings again does not add
    // another.
    Seat creator = getCreatorPlayerInfo();
    if (!creator) {
        creator = addPlayer(settings.creatorColour, false, false);
        creator->isPVPRoomCreator = true;
    }
    creator->color = settings.creatorColour;
    if (settings.computerMask <= 0) return;
    // The creator has its colour by now, which keeps a computer off that seat: a mask of white and
    // black with a white creator adds just black. Colours already taken are passed over.
    for (const Colour colour : SEAT_ORDER)
        if ((settings.computerMask & colour) && !getPlayerByColor(colour))
            addPlayer(colour, true, false);
}

std::shared_ptr<GameSessionInfoVO> GameSessionInfoVO::fromPvPListResult(
    const nlohmann::json& entry) {
    if (!entry.is_object()) return nullptr;
    auto room = std::make_shared<GameSessionInfoVO>();
    room->isPvP = true;
    room->isPVPCreatedByMe = false;
    Seat creator = PlayerInfo::createItemFromServerDataShort(entry);
    if (!creator) return nullptr;
    room->players.push_back(std::move(creator));
    int fast = 0;
    std::optional<std::string> settings;
    const bool ok = record::readInt(entry, "gi", GAME_CHESS2, GAME_TRIVOK, room->gameIndex, true) &&
                    record::readInt(entry, "ri", 0, ID_LIMIT, room->pvpRoomID, true) &&
                    record::readText(entry, "rc", room->pvpRoomCirrusID) &&
                    record::readText(entry, "p", room->pvpPassword) &&
                    record::readInt(entry, "f", 0, int(ID_LIMIT), fast, true) &&
                    record::readInt(entry, "ct", 0, TIME_LIMIT, room->pvpCreateUnixTime, true) &&
                    record::readInt(entry, "pm", 0, 3, room->pvpPlayersMax, true) &&
                    record::readInt(entry, "pn", 0, 3, room->pvpPlayersNum, true) &&
                    record::readText(entry, "g", settings) && settings.has_value();
    if (!ok) return nullptr;
    // Any number is accepted in the field, but just 1 means a fast room.
    room->pvpIsFast = fast == 1;
    const int seats = maxSeats(room->gameIndex);
    // The limit of 3 above suits the larger game; a two-seat game with 3 players is refused here.
    if (room->pvpPlayersMax > seats || room->pvpPlayersNum > seats) return nullptr;
    const auto parsed = parseServerGameSettings(*settings, room->gameIndex);
    if (!parsed) return nullptr;
    // This must come before the loop below: the creator gets its colour and the computers their
    // seats, so that the vacant colours are truly free.
    room->applyServerGameSettings(*parsed);
    // Computer seats count towards the total. With 3 players announced and the creator and one
    // computer seated, one human is added. Each turn adds a seat or gives up, so the loop ends.
    while (room->pvpPlayersNum > int(room->players.size())) {
        const Colour vacant = room->getFirstVacantHumanColor();
        // More persons than free colours: the entry contradicts itself.
        if (vacant == 0) return nullptr;
        room->addPlayer(vacant, false, false);
    }
    return room;
}

bool GameSessionInfoVO::updateFromPvPConnectResult(const nlohmann::json& result, bool isMine) {
    if (!result.is_object()) return false;
    int game = 0;
    std::optional<std::string> cirrusId, password, settings;
    std::int64_t roomId = 0;
    int fast = 0;
    const bool ok = record::readInt(result, "gameIndex", GAME_CHESS2, GAME_TRIVOK, game, true) &&
                    record::readText(result, "roomCirrusID", cirrusId) &&
                    record::readInt(result, "roomID", 0, ID_LIMIT, roomId, true) &&
                    record::readText(result, "password", password) &&
                    record::readInt(result, "isFast", 0, int(ID_LIMIT), fast, true) &&
                    record::readText(result, "gameSettings", settings);
    if (!ok) return false;
    std::optional<ServerSettings> parsed;
    // For a room of one's own the settings text is neither required nor applied, as the session
    // already holds them. For someone else's room it must parse before the session is touched.
    if (!isMine) {
        if (!settings) return false;
        parsed = parseServerGameSettings(*settings, game);
        if (!parsed) return false;
    }
    isPvP = true;
    isPVPCreatedByMe = isMine;
    gameIndex = game;
    pvpRoomCirrusID = std::move(cirrusId);
    pvpRoomID = roomId;
    pvpPassword = std::move(password);
    pvpIsFast = fast == 1;
    if (parsed) applyServerGameSettings(*parsed);
    return true;
}

std::string GameSessionInfoVO::generateRoomCirrusID() {
    Random& random = Loop::main().random();
    std::string seed;
    for (int i = 0; i < 10; ++i)
        seed += fmt::format("{}", random.next() * 16777215.0);
    const std::string appName = GConfig::config ? GConfig::config->appCodeName : "Trivok";
    // The 30 characters include the name: "Trivok" and the dot take 7 and leave 23 of the 32 hash
    // digits. A longer application name leaves fewer digits to tell rooms apart.
    pvpRoomCirrusID = (appName + "." + crypto::md5Hex(seed)).substr(0, 30);
    return *pvpRoomCirrusID;
}

Colour GameSessionInfoVO::roomColourOf(Colour seatColour) const {
    // Each pair holds the colour before the swap and the one after it. For a pair of white and
    // black, seat colour black gives room colour white. Without game data or a matching pair the
    // colour is returned unchanged.
    if (pvpGameData)
        for (const auto& [before, after] : pvpGameData->clrs)
            if (after == seatColour) return before;
    return seatColour;
}

Colour GameSessionInfoVO::seatColourOf(Colour roomColour) const {
    // The reverse of roomColourOf: the same pair turns room colour white into seat colour black.
    // The two undo each other as long as both sides of the pairs are permutations of the same
    // colours.
    if (pvpGameData)
        for (const auto& [before, after] : pvpGameData->clrs)
            if (before == roomColour) return after;
    return roomColour;
}

}  // namespace trivok
