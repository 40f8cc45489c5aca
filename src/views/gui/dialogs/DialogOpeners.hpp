#pragma once
// Fills the main screen's table of openers (MainScreenActions) with this game's dialogs, the
// store page and the game service's sign-in, and makes the profile dialogs the local game
// service's screens. The main view runs it once it has its dialog layer.

namespace trivok {

void registerDialogOpeners();

}  // namespace trivok
