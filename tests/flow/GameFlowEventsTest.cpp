/*
 * Pins the text behind the event constants by comparing each one in a hand-written table with a
 * literal. Renaming a constant together with its row changes nothing for the bus, but changing its
 * text cuts off whoever still uses the old one, and this comparison is what notices it.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "framework/shared/EVENTS.hpp"

namespace trivok {
namespace {

// The texts the bus keys on are fixed (misspellings included): peers, panels and the game flow
// all meet on them.
TEST(GameFlowEvents, EveryConstantCarriesItsFixedText) {
    // The literals are written out because they can't be derived from the constants' names:
    // ev_FIELD_SELECTLASTMOVE carries "field_selectlstmove" and ev_BACK_BUTTON_TAPPED carries
    // "nativ_back_button". In this table the names that begin with PVP have upper-case texts and
    // the rest lower-case ones. A new constant is not checked until it gets a row here.
    const std::vector<std::pair<std::string_view, std::string_view>> table = {
        {EVENTS::ev_FIELD_REDRAW.value, "field_redraw"},
        {EVENTS::ev_FIELD_SELECTLASTMOVE.value, "field_selectlstmove"},
        {EVENTS::ev_FIELD_SELECTTOMOVE.value, "field_selecttomove"},
        {EVENTS::ev_DRAW_HINT.value, "draw_hint"},
        {EVENTS::ev_TIME_REDRAW.value, "time_redraw"},
        {EVENTS::ev_TURN_CNAHGED.value, "turn_cnahged"},
        {EVENTS::ev_SHOW_TOSTER.value, "show_toster"},
        {EVENTS::ev_SHOW_BOTTOM_MESSAGE.value, "show_bottom_message"},
        {EVENTS::ev_HIDE_TOSTER.value, "hide_toster"},
        {EVENTS::ev_RESTART_GAMESESSION.value, "restart_gamesession"},
        {EVENTS::ev_CELLS_COLORS_CHANGED.value, "cells_colors_changed"},
        {EVENTS::ev_GAME_MODE_CHANGE.value, "game_mode_change"},
        {EVENTS::ev_PVP_GAME_DATA.value, "PVP_GAME_DATA"},
        {EVENTS::ev_USER_MODEL_CAHNGED.value, "user_model_cahnged"},
        {EVENTS::ev_FIELD_MOUSEDOWN.value, "field_mousedown"},
        {EVENTS::ev_GAME_MENU_OPENING.value, "game_menu_opening"},
        {EVENTS::ev_HINT_CLICKED.value, "hint_clicked"},
        {EVENTS::ev_UNDO_CLICKED.value, "undo_clicked"},
        {EVENTS::ev_START_GAME_CLICK.value, "start_game_click"},
        {EVENTS::ev_RESTART_CLICKED.value, "restart_clicked"},
        {EVENTS::ev_QUIT_CLICKED.value, "quit_clicked"},
        {EVENTS::ev_GAME_MENU_CLOSED.value, "game_menu_closed"},
        {EVENTS::ev_ENDGAME_CLOSED.value, "endgame_closed"},
        {EVENTS::ev_ENDGAME_CLOSED_RESTART.value, "endgame_closed_restart"},
        {EVENTS::ev_GLOB_MAP_ANIM_COMPLETE.value, "glob_map_anim_complete"},
        {EVENTS::ev_PVP_INCOMING.value, "PVP_INCOMING"},
        {EVENTS::ev_PVP_OPPONENT_DISCONNECTED.value, "PVP_OPPONENT_DISCONNECTED"},
        {EVENTS::ev_PVP_OPPONENT_GIVEUP.value, "PVP_OPPONENT_GIVEUP"},
        {EVENTS::ev_PVP_CHOOSE_NEW_SERVER.value, "PVP_CHOOSE_NEW_SERVER"},
        {EVENTS::ev_PVP_EVERYONE_READY_TO_PLAY.value, "PVP_EVERYONE_READY_TO_PLAY"},
        {EVENTS::ev_COMMANDS_ALL_DONE.value, "commands_all_done"},
        {EVENTS::ev_GAME_OVER.value, "game_over"},
        {EVENTS::ev_ENEMY_MOVED.value, "enemy_moved"},
        {EVENTS::ev_ENEMY_TIMEOUT.value, "enemy_timeout"},
        {EVENTS::ev_PVP_GAME_CONFIRM_DEATH.value, "PVP_GAME_CONFIRM_DEATH"},
        {EVENTS::ev_PVP_GAME_ENEMY_EXIT.value, "PVP_GAME_ENEMY_EXIT"},
        {EVENTS::ev_IDLE_MODE_CHANGED.value, "idle_mode_changed"},
        {EVENTS::ev_BACK_BUTTON_TAPPED.value, "nativ_back_button"},
        {EVENTS::ev_TAP_SCREEN.value, "tap_screen"},
        {EVENTS::ev_FIGURES_FREE.value, "figures_free"},
        {EVENTS::ev_FIGURES_REDRAW.value, "figures_redraw"},
        {EVENTS::ev_LANGUAGE_CHANGED.value, "language_changed"},
        {EVENTS::ev_SCREEN_LOCK.value, "screen_lock"},
        {EVENTS::ev_SCREEN_UNLOCK.value, "screen_unlock"},
    };
    // Both sides are string views, so the characters are compared and not the addresses. EXPECT
    // rather than ASSERT lets one run report every row that differs, with both texts printed.
    for (const auto& [constant, text] : table)
        EXPECT_EQ(constant, text);
}

}  // namespace
}  // namespace trivok
