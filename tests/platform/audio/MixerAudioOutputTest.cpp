/*
 * Runs the real audio output against SDL's dummy driver, with small files written to a temporary
 * folder. The fixture prepares one good clip and three faulty index entries before a test opens
 * the output. The tests then follow clips from the index through starting and stopping to the
 * notice that one has ended, which comes back while frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/audio/MixerAudioOutput.h"

namespace platform {
namespace {

// A 16-bit mono 44,100 Hz WAV file of a short tone.
void WriteTone(const std::filesystem::path& path, double seconds) {
    // For 0.05 seconds this is 2205 samples, so 4410 bytes of sound and a RIFF size of 36 + 4410 =
    // 4446.
    const auto samples = static_cast<std::uint32_t>(seconds * 44100);
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the machine's own byte order, which is what WAV wants on a little-endian
    // host.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first eight bytes: 36 is the rest of the header, and each
    // sample adds two.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    // A negative sample wraps to its two's complement bits in the cast, which is how 16-bit WAV
    // stores it.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(std::lround(8000 * std::sin(i * 0.06))));
}

class MixerAudioOutputTest : public testsupport::EngineTest {
protected:
    MixerAudioOutputTest() {
        // A device that plays in real time and writes nothing anywhere.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteTone(dir.Path() / "good.wav", 0.05);
        std::ofstream(dir.Path() / "broken.wav") << "RIFF and nothing a WAV file holds";
        // Each bad entry fails in its own way: a file that isn't a WAV, a file that doesn't exist,
        // and an entry without a file.
        std::ofstream(dir.Path() / "index.json") << R"({"clips": {
            "good": {"file": "good.wav", "kind": "effect"},
            "broken": {"file": "broken.wav", "kind": "effect"},
            "missing": {"file": "missing.wav", "kind": "voice"},
            "nameless": {"kind": "music"}}})";
    }

    testsupport::TempDir dir;
};

TEST_F(MixerAudioOutputTest, LoadsTheIndexAndLeavesBadClipsSilentLoggedOnce) {
    testsupport::LogCapture log;
    auto output = MixerAudioOutput::Open(dir.Path() / "index.json");
    ASSERT_TRUE(output);
    EXPECT_EQ(output->Clips(), std::set<std::string>{"good"});
    for (const char* bad : {"broken", "missing", "nameless"}) EXPECT_TRUE(log.Contains(bad)) << bad;
    const auto loaded = log.Lines().size();

    // Broken is started twice and unheard-of once: three refusals but two names, hence two new log
    // lines.
    EXPECT_FALSE(output->Start(1, "broken", 1.0f, false));
    EXPECT_FALSE(output->Start(2, "broken", 1.0f, false));
    EXPECT_FALSE(output->Start(3, "unheard-of", 1.0f, false));
    EXPECT_EQ(log.Lines().size(), loaded + 2) << "once for each name";
    // Holds because the first output is still alive here.
    EXPECT_FALSE(MixerAudioOutput::Open(dir.Path() / "index.json")) << "one device at a time";
}

TEST_F(MixerAudioOutputTest, TheEndOfAClipReachesTheGameThroughTheDispatcher) {
    auto output = MixerAudioOutput::Open(dir.Path() / "index.json");
    ASSERT_TRUE(output);
    std::vector<AudioOutput::Voice> finished;
    output->SetFinishedHandler([&finished](AudioOutput::Voice voice) { finished.push_back(voice); });

    ASSERT_TRUE(output->Start(7, "good", 0.5f, false));
    // Voice 8 loops, so it can't reach an end by itself before it is stopped.
    ASSERT_TRUE(output->Start(8, "good", 1.0f, true));
    output->Stop(8);  // stopped, not ended: not told
    EXPECT_TRUE(FramesUntil([&finished] { return !finished.empty(); }));
    // Gives a wrong notice for voice 8 time to arrive before the list is compared.
    Frames(3);
    EXPECT_EQ(finished, std::vector<AudioOutput::Voice>{7});
}

TEST_F(MixerAudioOutputTest, AnUnreadableIndexStillOpensTheDeviceWithoutClips) {
    // Replaces the index the constructor wrote. The unnamed stream closes at the end of the
    // statement, so the text is on disk before the output opens it.
    std::ofstream(dir.Path() / "index.json") << "{ not json";
    testsupport::LogCapture log;
    auto output = MixerAudioOutput::Open(dir.Path() / "index.json");
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->Clips().empty());
    EXPECT_TRUE(log.Contains("index"));
}

}  // namespace
}  // namespace platform
