/*
 * Connects the main screen's actions and sign-in to the dialogs and services behind them. The
 * store and sign-in functions look up the mobile layer anew at each call instead of keeping a
 * pointer, so they follow a service that appears or goes away later. Any link in that chain may be
 * null, and each function then has a fallback answer.
 */
#include "views/gui/dialogs/DialogOpeners.hpp"

#include "framework/core/SystemManager.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/mobile/Mobile.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/mobile/model/service/LocalGameProfile.hpp"
#include "framework/mobile/model/service/RateService.hpp"
#include "views/globalMap/MainScreenActions.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/dialogs/howToPlay/DialogHowToPlay.hpp"
#include "views/gui/dialogs/profile/DialogGameProfile.hpp"
#include "views/gui/dialogs/settings/DialogSettings.hpp"
#include "views/gui/dialogs/startGame/DialogStartGame.hpp"
#include "views/gui/dialogs/startGame/OnlineStart.hpp"
#include "views/gui/dialogs/statistics/DialogLeaderBoards.hpp"
#include "views/gui/dialogs/statistics/DialogStatistics.hpp"

namespace trivok {

namespace {
std::shared_ptr<Mobile> mobile() {
    const auto system = SystemManager::instance();
    return system ? system->mobile() : nullptr;
}

std::shared_ptr<GameService> gameService() {
    const auto m = mobile();
    return m ? m->gameService() : nullptr;
}
}  // namespace

void registerDialogOpeners() {
    OnlineStart::install();
    MainScreenActions::setOpener(MainScreenActions::START_GAME, &DialogStartGame::openFromMenu);
    MainScreenActions::setOpener(MainScreenActions::STATISTICS, [] { DialogStatistics::show(); });
    MainScreenActions::setOpener(MainScreenActions::SETTINGS, [] { DialogSettings::show(); });
    MainScreenActions::setOpener(MainScreenActions::HOW_TO_PLAY, [] { DialogHowToPlay::show(); });
    MainScreenActions::setOpener(MainScreenActions::LEADERBOARDS,
                                 [] { DialogLeaderBoards::show(); });
    MainScreenActions::setOpener(MainScreenActions::RATE, [] {
        // The check stops at the first missing link, so gotoStore runs only when there is a rate
        // service; a false result from it leads to the same message.
        const auto m = mobile();
        // Without a browser or a store page the star would seem dead: it says so instead.
        if (!m || !m->rateService() || !m->rateService()->gotoStore())
            Toster::error(LanguageManager::get("rate_unavailable"));
    });
    // The functions are matched by position, and three of them take nothing and return a bool, so
    // swapping those would still compile.
    MainScreenActions::setSignIn({
        [] {
            const auto s = gameService();
            return s && s->isConnecting();
        },
        [] {
            const auto s = gameService();
            return s && s->authenticated();
        },
        [](Callback<bool> done) {
            if (const auto s = gameService()) {
                s->login(std::move(done));
            } else {
                // With no service the answer is false, sent through a zero timeout so that done
                // runs after this call has returned, not inside it.
                Loop::main().setTimeout(0, Callback<>::unowned([done] { done(false); }));
            }
        },
        [] {
            const auto s = gameService();
            // False only when the service's implementation is a LocalGameProfile; with no service
            // at all the answer is true.
            return !(s && std::dynamic_pointer_cast<LocalGameProfile>(s->implementation()));
        },
    });
    DialogGameProfile::installAsProfileViews();
}

}  // namespace trivok
