/*
 * Checks how the game model takes in a saved profile, eases its shown rating, makes up a player
 * identity and counts playing time. The fixture gives each test an empty data folder and a model
 * built on a fresh configuration, and the virtual loop serves as the clock. The tests drive the
 * model through its public calls, and the profile test relies on the values of its first update
 * staying in place through the later bad ones.
 */
#include "framework/mvc/BaseGameModel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/shared/GConfig.hpp"

namespace trivok {
namespace {

class BaseGameModelTest : public ::testing::Test {
  protected:
    BaseGameModelTest() {
        Loop::installMain(&loop);
        folder =
            std::filesystem::temp_directory_path() / ("trivok-model-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        SharedObjectModel::setDataFolder(folder);
        GConfig::onAppStarted();
        // The configuration is read only after onAppStarted() has run, and the model is built on
        // that same object.
        model = std::make_shared<BaseGameModel>(GConfig::config);
    }
    ~BaseGameModelTest() override { std::filesystem::remove_all(folder); }

    VirtualLoop loop;
    std::filesystem::path folder;
    std::shared_ptr<BaseGameModel> model;
};

// A save comes from the server or from a file: its profile may carry anything, and only the
// profile fields, as whole numbers in range, may reach the model.
TEST_F(BaseGameModelTest, CopiesOnlyTheProfileFieldsAsWholeNumbersInRange) {
    // 2.0 is accepted because it is whole. The keys "state", "config", "level" and "register" are
    // no profile fields, so the state stays "global_map" and the scale stays 1 although the save
    // offers 9.
    model->updateModelFromObject({{"user",
                                   {{"userRating", 1200},
                                    {"userMoney", 40},
                                    {"userLevel", 2.0},
                                    {"energy", 3},
                                    {"state", "in_game"},
                                    {"config", {{"scale", 9}}},
                                    {"level", "1"},
                                    {"register", 1767225600}}}});
    EXPECT_EQ(model->userRating(), 1200);
    EXPECT_EQ(model->userMoney(), 40);
    EXPECT_EQ(model->userLevel, 2);
    EXPECT_EQ(model->energy, 3);
    EXPECT_EQ(model->state, "global_map");
    EXPECT_EQ(model->config()->scale, 1);

    struct Bad {
        const char* what;
        nlohmann::json value;
    };
    // Each value goes into two fields at once, and both must keep 1200 and 3 from the update
    // above. 1e12 is whole but out of range, and NaN can be put in a json value by code though
    // JSON text has no way to write it.
    for (const Bad& bad : {Bad{"text", "1500"}, Bad{"fraction", 1500.5}, Bad{"negative", -3},
                           Bad{"huge", 1e12}, Bad{"list", nlohmann::json::array({1})},
                           Bad{"null", nullptr}, Bad{"true", true}, Bad{"nan", NAN}}) {
        model->updateModelFromObject(
            {{"user", {{"userRating", bad.value}, {"energy", bad.value}}}});
        EXPECT_EQ(model->userRating(), 1200) << bad.what;
        EXPECT_EQ(model->energy, 3) << bad.what;
    }
    // No save, or no profile in it, changes nothing.
    for (const nlohmann::json& empty : {nlohmann::json(), nlohmann::json::object(),
                                        nlohmann::json{{"user", "x"}}, nlohmann::json{{"u", 1}}}) {
        model->updateModelFromObject(empty);
        EXPECT_EQ(model->userRating(), 1200);
    }
}

TEST_F(BaseGameModelTest, ShownRatingStartsFromTheOldValue) {
    model->setUserRating(0);  // equal to the current one: nothing
    // NaN means that no rating has been shown yet. It is unequal even to itself, so a plain
    // comparison could not test for it.
    EXPECT_TRUE(std::isnan(model->display_userRating));
    model->setUserRating(1200);
    EXPECT_EQ(model->display_userRating, 1200);  // the first needs no easing
    // The shown value stays at 1200 while the real one moves to 1215, which leaves an easing the
    // distance to cover.
    model->setUserRating(1215);
    EXPECT_EQ(model->display_userRating, 1200);
    EXPECT_EQ(model->userRating(), 1215);
}

TEST_F(BaseGameModelTest, MakesAndKeepsAPlayerNameAndAvatar) {
    const std::string name = model->myAliasName();
    EXPECT_TRUE(std::regex_match(name, std::regex("Player [0-9]{3}"))) << name;
    // The pattern above would let 000 through, so it is ruled out separately.
    EXPECT_NE(name, "Player 000");
    // The first call settles the name; a later one must return it and not make another.
    EXPECT_EQ(model->myAliasName(), name);
    const std::string avatar = model->myPhotoUrl();
    EXPECT_TRUE(std::regex_match(avatar, std::regex("embed:frog[123]"))) << avatar;
    EXPECT_EQ(model->myPhotoUrl(), avatar);
}

TEST_F(BaseGameModelTest, GameClockLeavesPausesOut) {
    // The session opens with 5 seconds already played. Two more make 7, the 10 seconds of pause
    // add nothing, and 1.5 after it make 8.5, read as 8. The 5 seconds after the end are not
    // counted either.
    model->gameSessionStarted(5);
    loop.advance(2000);
    model->gameSessionPause(true);
    loop.advance(10000);
    EXPECT_EQ(model->gameTimeDuration(), 7);
    model->gameSessionPause(false);
    loop.advance(1500);
    model->gameSessionEnded();
    loop.advance(5000);
    EXPECT_EQ(model->gameTimeDuration(), 8);
}

}  // namespace
}  // namespace trivok
