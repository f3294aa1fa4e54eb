#include "engine/services/sdl/SdlAudioBackend.h"

#include "../LogCapture.h"
#include "../TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using engine::SdlAudioBackend;

constexpr int kRate = 44100;
constexpr std::size_t kBytesPerFrame = 4;  // 16-bit stereo
constexpr std::size_t kSlackFrames = 8192; // what the mixer may still have queued

// Low byte first, as WAV stores its numbers: 0x1234 goes out as 34 12.
void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xFF)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}

// A 16-bit stereo sine tone as a WAV file.
void writeTone(const std::string& path, double seconds)
{
    // The fraction of a frame is cut off; 0.2 s gives 8820 frames, so 35280 bytes of samples.
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers and the samples, 35316 for
    // the 0.2 s tone.
    put32(out, 36 + frames * 4);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 2);
    put32(out, kRate);
    put32(out, kRate * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The amplitude of 12000 leaves a wide margin over the 5000 that the tests ask for as
        // proof of sound.
        auto sample = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440.0 * i / kRate));
        put16(out, static_cast<std::uint16_t>(sample));
        put16(out, static_cast<std::uint16_t>(sample));
    }
}

// SDL's disk driver writes what would be heard into a file. Left to itself it keeps to real
// time; one millisecond between its buffers lets it run many times faster, so the tests wait on
// what it has written, not on the clock.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir.file("out.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        writeTone(dir.file("tone.wav"), 0.2);
        backend = SdlAudioBackend::open();
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override { backend.reset(); }

    std::string output() const
    {
        std::ifstream in(dir.file("out.raw"), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Waits until the device has written `frames` more frames; returns the size before. The
    // deadline only keeps a device that stopped writing from hanging the test.
    std::size_t waitFrames(std::size_t frames) const
    {
        const std::size_t start = output().size();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output().size() < start + frames * kBytesPerFrame && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return start;
    }

    // The loudest sample written from `from` (bytes) on.
    int peakFrom(std::size_t from) const
    {
        const std::string raw = output();
        int peak = 0;
        // Clearing the lowest bit starts on a whole sample, so 7 becomes 6; the bound leaves out a
        // last byte whose partner is not written yet.
        for (std::size_t i = from & ~std::size_t(1); i + 1 < raw.size(); i += 2) {
            // Without the unsigned casts a low byte of 0x80 or more would be sign-extended and
            // overwrite the high byte. Bytes 34 F2 give 0xF234, which is -3532.
            auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(raw[i]) |
                                                    (static_cast<unsigned char>(raw[i + 1]) << 8));
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

    TempDir dir;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, AnEffectIsHeardAndSilenceFollowsAStop)
{
    const std::size_t before = output().size();
    ASSERT_TRUE(backend->playEffect(1, dir.file("tone.wav"), true));
    waitFrames(kRate / 2);
    EXPECT_GT(peakFrom(before), 5000);

    backend->stopEffect(1);
    // The noted size is from before the wait, so the check starts 8192 frames (32768 bytes) after
    // the stop, and the second wait supplies the quarter second that is measured.
    const std::size_t stopped = waitFrames(kSlackFrames);
    waitFrames(kRate / 4);
    EXPECT_EQ(peakFrom(stopped + kSlackFrames * kBytesPerFrame), 0);
}

TEST_F(SdlAudioBackendTest, EffectsAtVolumeZeroOrPausedAreSilent)
{
    backend->setEffectsVolume(0.0f);
    const std::size_t before = waitFrames(kSlackFrames);
    ASSERT_TRUE(backend->playEffect(1, dir.file("tone.wav"), true));
    waitFrames(kRate / 4);
    EXPECT_EQ(peakFrom(before), 0);
    // Two copies of one looping tone can cancel out, so only the second is heard from here.
    backend->stopEffect(1);

    backend->setEffectsVolume(1.0f);
    backend->pauseAllEffects();
    ASSERT_TRUE(backend->playEffect(2, dir.file("tone.wav"), true));
    const std::size_t paused = waitFrames(kSlackFrames);
    waitFrames(kRate / 4);
    EXPECT_EQ(peakFrom(paused + kSlackFrames * kBytesPerFrame), 0);

    backend->resumeAllEffects();
    const std::size_t resumed = waitFrames(kRate / 2);
    EXPECT_GT(peakFrom(resumed), 5000);
}

TEST_F(SdlAudioBackendTest, LoopingMusicKeepsPlayingAndOnceEnds)
{
    ASSERT_TRUE(backend->playMusic(dir.file("tone.wav"), true));
    waitFrames(kRate); // five times the tone's length
    const std::size_t late = waitFrames(kRate / 4);
    EXPECT_GT(peakFrom(late), 5000);

    ASSERT_TRUE(backend->playMusic(dir.file("tone.wav"), false));
    // 8820 frames for the tone and 8192 of slack: silence is expected from 17012 frames after the
    // start, which also shows that the earlier loop no longer plays.
    const std::size_t ended = waitFrames(kRate / 5 + kSlackFrames);
    waitFrames(kRate / 4);
    EXPECT_EQ(peakFrom(ended + (kRate / 5 + kSlackFrames) * kBytesPerFrame), 0);
}

TEST_F(SdlAudioBackendTest, AFileThatIsNoSoundIsRefusedWithALogLine)
{
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // backend reads them.
    std::ofstream(dir.file("bad.wav")) << "RIFF but nothing else";
    LogCapture log;
    EXPECT_FALSE(backend->playEffect(1, dir.file("bad.wav"), false));
    EXPECT_FALSE(backend->playMusic(dir.file("bad.wav"), true));
    EXPECT_TRUE(log.contains("cannot decode"));
}

TEST_F(SdlAudioBackendTest, ManyEffectsAtOnceAllGetAChannel)
{
    // Looping keeps the earlier effects from ending and giving their channels back while the later
    // ones start.
    for (unsigned id = 1; id <= 40; ++id) {
        EXPECT_TRUE(backend->playEffect(id, dir.file("tone.wav"), true)) << id;
    }
    backend->stopAllEffects();
}

} // namespace
