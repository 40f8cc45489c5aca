#pragma once
// The application's global event bus: views and dialogs tell the game flow what the player did,
// the game flow tells the views what changed, online play reports rooms and opponents, without
// holding each other. One bus for the run; each event's value is also a named constant here.
//
// Each constant carries its payload type (the records are in EventData.hpp), so a handler or a
// sender that disagrees does not compile. Events without one carry nothing.

#include <vector>

#include "framework/core/EventBus.hpp"
#include "framework/shared/EventData.hpp"
#include "platform/input/Touch.hpp"

namespace trivok {

class EVENTS : public EventBus {
  public:
    static EVENTS& instance();

    static constexpr Event<std::shared_ptr<GameSessionInfoVO>> ev_GAME_MODE_CHANGE{
        "game_mode_change"};
    static constexpr Event<> ev_GAME_OVER{"game_over"};
    static constexpr Event<> ev_USER_MODEL_CAHNGED{"user_model_cahnged"};
    static constexpr Event<> ev_COMMANDS_ALL_DONE{"commands_all_done"};
    static constexpr Event<> ev_GLOB_MAP_ANIM_COMPLETE{"glob_map_anim_complete"};
    static constexpr Event<> ev_SCREEN_LOCK{"screen_lock"};
    static constexpr Event<> ev_SCREEN_UNLOCK{"screen_unlock"};
    // A finger lifted from a view: the player is there. Carries the ended touch.
    static constexpr Event<Touch> ev_TAP_SCREEN{"tap_screen"};
    static constexpr Event<std::shared_ptr<GameSessionInfoVO>> ev_START_GAME_CLICK{
        "start_game_click"};
    static constexpr Event<> ev_ENDGAME_CLOSED{"endgame_closed"};
    static constexpr Event<> ev_ENDGAME_CLOSED_RESTART{"endgame_closed_restart"};
    static constexpr Event<MenuAction> ev_QUIT_CLICKED{"quit_clicked"};
    static constexpr Event<> ev_HELP_CLICKED{"help_clicked"};
    static constexpr Event<> ev_HINT_CLICKED{"hint_clicked"};
    static constexpr Event<> ev_UNDO_CLICKED{"undo_clicked"};
    static constexpr Event<MenuAction> ev_RESTART_CLICKED{"restart_clicked"};
    static constexpr Event<> ev_RESTART_GAMESESSION{"restart_gamesession"};
    static constexpr Event<> ev_DLG_PVP_CLOSED{"dlg_pvp_closed"};
    static constexpr Event<ToastRequest> ev_SHOW_TOSTER{"show_toster"};
    static constexpr Event<> ev_HIDE_TOSTER{"hide_toster"};
    static constexpr Event<BottomMessageRequest> ev_SHOW_BOTTOM_MESSAGE{"show_bottom_message"};
    static constexpr Event<GameMenuParams> ev_GAME_MENU_OPENING{"game_menu_opening"};
    static constexpr Event<> ev_GAME_MENU_CLOSED{"game_menu_closed"};
    static constexpr Event<HintMove> ev_DRAW_HINT{"draw_hint"};
    static constexpr Event<> ev_CELLS_COLORS_CHANGED{"cells_colors_changed"};
    static constexpr Event<> ev_FIGURES_FREE{"figures_free"};
    static constexpr Event<> ev_FIGURES_REDRAW{"figures_redraw"};
    static constexpr Event<> ev_SOCNET_INITED{"socnet_inited"};
    static constexpr Event<> ev_SERVER_AUTHED{"server_authed"};
    static constexpr Event<> ev_SERVER_RESETED{"server_reseted"};
    static constexpr Event<> ev_SERVER_GAME_STARTED{"server_game_started"};
    static constexpr Event<> ev_SERVER_GAME_ENDED{"server_game_ended"};
    static constexpr Event<> ev_SERVER_USED_BOOSTER{"server_used_booster"};
    static constexpr Event<> ev_SERVER_SENT_REQUEST{"server_sent_request"};
    static constexpr Event<> ev_SERVER_APPLIED_REQUEST{"server_applied_request"};
    static constexpr Event<int> ev_TURN_CNAHGED{"turn_cnahged"};
    static constexpr Event<ClockRedraw> ev_TIME_REDRAW{"time_redraw"};
    static constexpr Event<EnemyMove> ev_ENEMY_MOVED{"enemy_moved"};
    static constexpr Event<> ev_ENEMY_TIMEOUT{"enemy_timeout"};
    // Carries a one-element list.
    static constexpr Event<std::vector<FieldMouseDownInfo>> ev_FIELD_MOUSEDOWN{"field_mousedown"};
    static constexpr Event<std::optional<MoveSelection>> ev_FIELD_SELECTTOMOVE{
        "field_selecttomove"};
    static constexpr Event<LastMoveMark> ev_FIELD_SELECTLASTMOVE{"field_selectlstmove"};
    static constexpr Event<> ev_FIELD_REDRAW{"field_redraw"};
    static constexpr Event<std::string> ev_PVP_CHANGESTATUS{"PVP_CHANGESTATUS"};
    static constexpr Event<std::string> ev_PVP_SERVER_CONNECTED{"PVP_SERVER_CONNECTED"};
    static constexpr Event<> ev_PVP_ROOM_CONNECTED{"PVP_ROOM_CONNECTED"};
    static constexpr Event<> ev_PVP_CONNECT_FAIL{"PVP_CONNECT_FAIL"};
    // The game's group was lost and is being joined again; it came back whole; it did not come
    // back in time (the number of this device's game actions that were never sent).
    static constexpr Event<> ev_PVP_RELAY_LOST{"PVP_RELAY_LOST"};
    static constexpr Event<> ev_PVP_RELAY_BACK{"PVP_RELAY_BACK"};
    static constexpr Event<int> ev_PVP_RELAY_GONE{"PVP_RELAY_GONE"};
    static constexpr Event<std::string> ev_PVP_OPPONENT_CONNECTED{"PVP_OPPONENT_CONNECTED"};
    static constexpr Event<std::optional<PvPPeerInfo>> ev_PVP_OPPONENT_INFO{"PVP_OPPONENT_INFO"};
    static constexpr Event<PeerDeparture> ev_PVP_OPPONENT_DISCONNECTED{"PVP_OPPONENT_DISCONNECTED"};
    static constexpr Event<PeerDeparture> ev_PVP_OPPONENT_GIVEUP{"PVP_OPPONENT_GIVEUP"};
    static constexpr Event<> ev_PVP_OPPONENT_READY{"PVP_OPPONENT_READY"};
    static constexpr Event<PvPGameData> ev_PVP_GAME_DATA{"PVP_GAME_DATA"};
    static constexpr Event<> ev_PVP_GAME_CONFIRM_DEATH{"PVP_GAME_CONFIRM_DEATH"};
    static constexpr Event<bool> ev_PVP_EVERYONE_READY_TO_PLAY{"PVP_EVERYONE_READY_TO_PLAY"};
    static constexpr Event<PvPMessage> ev_PVP_INCOMING{"PVP_INCOMING"};
    static constexpr Event<HostElection> ev_PVP_CHOOSE_NEW_SERVER{"PVP_CHOOSE_NEW_SERVER"};
    static constexpr Event<SeatDeparture> ev_PVP_GAME_ENEMY_EXIT{"PVP_GAME_ENEMY_EXIT"};
    static constexpr Event<> ev_ONLINE_CHANGE{"online_change"};
    static constexpr Event<> ev_INTERNET_REQUEST{"internet_request"};
    static constexpr Event<> ev_BACK_BUTTON_TAPPED{"nativ_back_button"};
    static constexpr Event<> ev_MENU_BUTTON_TAPPED{"nativ_menu_button"};
    static constexpr Event<> ev_LANGUAGE_CHANGED{"language_changed"};
    static constexpr Event<int> ev_IDLE_MODE_CHANGED{"idle_mode_changed"};
};

}  // namespace trivok
