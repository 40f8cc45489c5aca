// The built game sounds: short, level with each other, and silent at both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Filled in by readWave. The 16-bit values are divided by 32768, so -32768 becomes exactly -1 and
// 32767 stays just below 1.
struct Wave {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<double> samples;  // -1 to 1
};

// Reads a little-endian number of up to four bytes, starting with the highest: the bytes 44 AC
// give 0xAC44, which is 44100. The cast to an unsigned byte prevents a negative char from filling
// the upper bits with ones. The caller has to make sure that the bytes exist.
std::uint32_t le(const std::vector<char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Walks the RIFF chunks from byte 12 on, each with a four-byte id, a four-byte size and its body.
// The fmt chunk has to come before data, because samples are taken only once the depth is known to
// be 16 bits. Any other depth leaves the samples empty and so returns false.
bool readWave(const std::string& path, Wave& wave) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = le(bytes, at + 4, 4);
        // A chunk that claims more bytes than the file has left is refused before its body is
        // read.
        if (at + 8 + size > bytes.size()) return false;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            wave.channels = static_cast<int>(le(bytes, at + 10, 2));
            wave.rate = static_cast<int>(le(bytes, at + 12, 4));
            wave.bits = static_cast<int>(le(bytes, at + 22, 2));
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && wave.bits == 16) {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                // The cast brings back the sign: 0xFFFF is read as 65535 and becomes -1.
                const auto raw = static_cast<std::int16_t>(le(bytes, at + 8 + i, 2));
                wave.samples.push_back(raw / 32768.0);
            }
        }
        // RIFF pads chunks to an even length without counting the extra byte in the size: a chunk
        // of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return !wave.samples.empty();
}

// The floor of 1e-9 makes complete silence -180 dB, where the logarithm of zero would give minus
// infinity.
double decibels(double level) {
    return 20 * std::log10(std::max(level, 1e-9));
}

double peak(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double most = 0;
    for (std::size_t i = from; i < to; ++i)
        most = std::max(most, std::abs(s[i]));
    return most;
}

// The RMS of the loudest 50 ms: what the ear takes for the loudness of a short sound.
double loudness(const Wave& wave) {
    // At 44100 samples a second the window is 2205 samples.
    const std::size_t window = static_cast<std::size_t>(wave.rate / 20);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        sum += wave.samples[i] * wave.samples[i];
        // Takes out the sample that has just left the window, so sum covers the last 50 ms without
        // being added up again at each step.
        if (i >= window) sum -= wave.samples[i - window] * wave.samples[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(best / static_cast<double>(window));
}

const char* const NAMES[] = {"beep", "moved", "movedWarn", "over", "time"};

TEST(GameSoundFiles, AreShortLevelAndSilentAtBothEnds) {
    std::vector<double> peaks, loudnesses;
    for (const char* name : NAMES) {
        SCOPED_TRACE(name);
        Wave wave;
        ASSERT_TRUE(
            readWave(std::string(TRIVOK_ASSETS_DIR) + "/sound/sounds/" + name + ".wav", wave));
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.rate, 44100);
        const double seconds = static_cast<double>(wave.samples.size()) / wave.rate;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 2.0);
        // One millisecond is 44 samples at 44100 Hz. The limit of -40 dB is a hundredth of full
        // scale.
        const std::size_t ms = static_cast<std::size_t>(wave.rate / 1000);
        const std::size_t n = wave.samples.size();
        EXPECT_LT(decibels(peak(wave.samples, 0, ms)), -40.0) << "click at the start";
        EXPECT_LT(decibels(peak(wave.samples, n - ms, n)), -40.0) << "click at the end";
        peaks.push_back(decibels(peak(wave.samples, 0, n)));
        loudnesses.push_back(decibels(loudness(wave)));
        EXPECT_LE(peaks.back(), -0.5) << "clipped";
    }
    const auto [quietPeak, loudPeak] = std::minmax_element(peaks.begin(), peaks.end());
    const auto [quietest, loudest] = std::minmax_element(loudnesses.begin(), loudnesses.end());
    // The limits apply to the gap between the highest and the lowest file, so changing a single
    // sound can break the balance of the whole set.
    EXPECT_LT(*loudPeak - *quietPeak, 4.0);
    EXPECT_LT(*loudest - *quietest, 3.0);
}

}  // namespace
