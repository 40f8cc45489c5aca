/*
 * Checks how the game sounds are registered from a folder of WAV files and played, with and
 * without a working audio device and with unusable files. GameSounds::init fills SoundManager, and
 * playing goes through the shared AudioMixer. Both outlive a single test, so the fixture resets
 * them before and after each one. SDL reads its driver from SDL_AUDIODRIVER, so the tests set it
 * before anything opens the mixer.
 */
#include "views/sounds/GameSounds.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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
    // SDL's dummy driver accepts sound without any hardware, so the test also runs on machines
    // that have no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(GameSounds::init(SOUNDS));
    for (std::string_view name : GameSounds::ALL)
        EXPECT_TRUE(SoundManager::isRegistered(std::string(name)));
    ASSERT_TRUE(AudioMixer::instance().open()) << AudioMixer::instance().failure();
    EXPECT_TRUE(GameSounds::playSound(GameSounds::MOVED));
    EXPECT_TRUE(GameSounds::playSound(GameSounds::MOVED));
    // The same sound is started twice and both are still playing, so the second start does not cut
    // off the first.
    EXPECT_EQ(AudioMixer::instance().playing(), 2);
    EXPECT_FALSE(GameSounds::playSound("fanfare"));
}

TEST_F(GameSoundsTest, NoDeviceIsNoError) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_TRUE(GameSounds::init(SOUNDS));
    EXPECT_FALSE(GameSounds::playSound(GameSounds::OVER));
    EXPECT_FALSE(AudioMixer::instance().isOpen());
    // The test does not call open itself, yet a reason is expected, so the attempt to open the
    // device is made within init or playSound.
    EXPECT_FALSE(AudioMixer::instance().failure().empty());
    // The environment belongs to the whole process, so a working driver is put back for later
    // tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(GameSoundsTest, AMissingFileIsReportedAndTheRestStillPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(GameSounds::init("/nonexistent"));
    EXPECT_FALSE(GameSounds::playSound(GameSounds::BEEP));
    // Three bytes are too few for a WAV header. The sound can still be registered under its name,
    // and it is playing it that returns false.
    SoundManager::registerSound("junk", Sound::fromBytes({1, 2, 3}));
    EXPECT_FALSE(SoundManager::playSound("junk"));
}

TEST_F(GameSoundsTest, AFifoOrAFolderInPlaceOfASoundIsRefusedByNameAndTheOthersStay) {
    namespace fs = std::filesystem;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps runs that happen side by side out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("trivok-sounds-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (std::string_view name : GameSounds::ALL) {
        const fs::path file = folder / (std::string(name) + ".wav");
        if (name == GameSounds::BEEP) {
            // Opening a FIFO for reading normally waits until a writer appears, so init has to
            // check the file type before it opens the file; otherwise this test would hang.
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else if (name == GameSounds::OVER) {
            fs::create_directory(file);
        } else {
            fs::copy_file(SOUNDS + "/" + std::string(name) + ".wav", file);
        }
    }
    // init only returns false, so the path of each refused file can be checked only in what it
    // writes to stderr.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GameSounds::init(folder.string()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find((folder / "beep.wav").string() + " is not a regular file"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find((folder / "over.wav").string() + " is not a regular file"),
              std::string::npos)
        << said;
    EXPECT_FALSE(SoundManager::isRegistered(std::string(GameSounds::BEEP)));
    EXPECT_TRUE(SoundManager::isRegistered(std::string(GameSounds::MOVED)));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace trivok
