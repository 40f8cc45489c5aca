/*
 * Keeps each user setting under its own key of one stored file and reads it back on every call,
 * through the helper `flag` for switches and `index` for numbered choices. A stored number outside
 * its range reads as the default. The board colour also has a live copy in `GamePallete`, which
 * the constructor fills and the setter keeps in step. The idle mode and the board colour are
 * announced through `EVENTS` after they are stored, so a listener that reads them back gets the
 * new value.
 */
#include "model/GameSettingsController.hpp"

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

namespace {
constexpr std::string_view FILE = GameSettingsController::FILE_NAME;

bool flag(std::string_view key, bool fallback) {
    return SharedObjectModel::getFlag(FILE, key, fallback);
}

// A stored index that is no integer or lies outside [0, count) is a damaged file: the default
// stands, and the first such read of a key says so.
int index(std::string_view key, int fallback, int count) {
    const nlohmann::json stored = SharedObjectModel::getSetting(FILE, key);
    // Null is taken as a key never written, so the default comes back without a warning.
    if (stored.is_null()) return fallback;
    if (stored.is_number_integer()) {
        // Read as 64 bits, so that a huge number fails the range test and is not cut to an int
        // that passes: with a count of 3, 4294967297 is refused, though its low 32 bits are 1.
        const auto value = stored.get<std::int64_t>();
        if (value >= 0 && value < count) return static_cast<int>(value);
    }
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(key)).second) {
        Log::warn("GameSettingsController :: damaged \"", key, "\": ", stored.dump(),
                  ", the default ", fallback, " stands");
    }
    return fallback;
}
}  // namespace

GameSettingsController::GameSettingsController() {
    GamePallete::curCellsColorsIndex = cellsColorIndex();
}

bool GameSettingsController::vibroPvP() const {
    return flag("vibroPvP", DEFAULT_VIBRO_PVP);
}
void GameSettingsController::setVibroPvP(bool on) {
    SharedObjectModel::setSetting(FILE, "vibroPvP", on);
}
bool GameSettingsController::soundsPvP() const {
    return flag("soundsPvP", DEFAULT_SOUNDS_PVP);
}
void GameSettingsController::setSoundsPvP(bool on) {
    SharedObjectModel::setSetting(FILE, "soundsPvP", on);
}
bool GameSettingsController::vibroSingle() const {
    return flag("vibroSingle", DEFAULT_VIBRO_SINGLE);
}
void GameSettingsController::setVibroSingle(bool on) {
    SharedObjectModel::setSetting(FILE, "vibroSingle", on);
}
bool GameSettingsController::soundsSingle() const {
    return flag("soundsSingle", DEFAULT_SOUNDS_SINGLE);
}
void GameSettingsController::setSoundsSingle(bool on) {
    SharedObjectModel::setSetting(FILE, "soundsSingle", on);
}

int GameSettingsController::inactiveState() const {
    return index("inactiveState", DEFAULT_INACTIVE, INACTIVE_MODES);
}

void GameSettingsController::setInactiveState(int mode) {
    SharedObjectModel::setSetting(FILE, "inactiveState", mode);
    EVENTS::instance().dispatch(EVENTS::ev_IDLE_MODE_CHANGED, mode);
}

int GameSettingsController::cellsColorIndex() const {
    return index("cellscolor", DEFAULT_CELLS_COLOR, GamePallete::CELLS_COLORS_NUMBER);
}

void GameSettingsController::setCellsColorIndex(int value) {
    if (value == cellsColorIndex()) return;
    if (value < 0 || value >= GamePallete::CELLS_COLORS_NUMBER) return;
    // File and palette both change before the event goes out, so a listener that redraws at once
    // uses the new colours.
    SharedObjectModel::setSetting(FILE, "cellscolor", value);
    GamePallete::curCellsColorsIndex = value;
    EVENTS::instance().dispatch(EVENTS::ev_CELLS_COLORS_CHANGED);
}

int GameSettingsController::figuresSkinIndex() const {
    return index("figskin", DEFAULT_FIGURES_SKIN, GConfig::figuresSkinsCount);
}

// Only stores the number and announces nothing; the range is checked when `figuresSkinIndex` reads
// it.
void GameSettingsController::setFiguresSkinIndex(int value) {
    SharedObjectModel::setSetting(FILE, "figskin", value);
}

// A second call, even in the same run, gives false, so a caller that needs the answer again must
// keep it.
bool GameSettingsController::isTheFirstEverSession() {
    const bool first = flag("is1stsess", true);
    SharedObjectModel::setSetting(FILE, "is1stsess", false);
    return first;
}

}  // namespace trivok
