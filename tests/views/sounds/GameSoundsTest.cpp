#include "views/sounds/GameSounds.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioMixer.hpp"
#include "views/sounds/SoundManager.hpp"

namespace trivok {
namespace {

const std::string SOUNDS = std::string(TRIVOK_ASSETS_DIR) + "/sound/sounds";

class GameSoundsTest : public testing::Test {
  protected:
    void SetUp() override {
        SoundManager::clear();
        AudioMixer::instance().close();
    }
    void TearDown() override {
        AudioMixer::instance().close();
        SoundManager::clear();
    }
};

TEST_F(GameSoundsTest, RegistersTheFiveAndPlaysThemOverEachOther) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(GameSounds::init(SOUNDS));
    for (std::string_view name : GameSounds::ALL)
        EXPECT_TRUE(SoundManager::isRegistered(std::string(name)));
    ASSERT_TRUE(AudioMixer::instance().open()) << AudioMixer::instance().failure();
    EXPECT_TRUE(GameSounds::playSound(GameSounds::MOVED));
    EXPECT_TRUE(GameSounds::playSound(GameSounds::MOVED));
    EXPECT_EQ(AudioMixer::instance().playing(), 2);
    EXPECT_FALSE(GameSounds::playSound("fanfare"));
}

TEST_F(GameSoundsTest, NoDeviceIsNoError) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_TRUE(GameSounds::init(SOUNDS));
    EXPECT_FALSE(GameSounds::playSound(GameSounds::OVER));
    EXPECT_FALSE(AudioMixer::instance().isOpen());
    EXPECT_FALSE(AudioMixer::instance().failure().empty());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(GameSoundsTest, AMissingFileIsReportedAndTheRestStillPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(GameSounds::init("/nonexistent"));
    EXPECT_FALSE(GameSounds::playSound(GameSounds::BEEP));
    SoundManager::registerSound("junk", Sound::fromBytes({1, 2, 3}));
    EXPECT_FALSE(SoundManager::playSound("junk"));
}

}  // namespace
}  // namespace trivok
