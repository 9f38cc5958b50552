/*
 * Checks the generated sound set on disk, then the sound that real runs of the game put out. The
 * first two tests work from the set's index.json: one gathers the names the game and its data use
 * and looks each of them up, the other decodes the listed WAV files and measures them. The window
 * tests start the game through Play, which has SDL write its audio to a file and hands back both a
 * verdict on that file and the printed output, which ThemePlays and Heard then read. The fixture's
 * temporary folder holds the game's data as well, so settings stored there before Play are what
 * the run starts with.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameScope.h"
#include "Process.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "XvfbServer.h"
#include "core/loading/ts_SceneLoader.h"
#include "platform/audio/AudioManager.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "scenes/common/LoadingScreenBuilder.h"

namespace {

using e2e::Process;
namespace fs = std::filesystem;

const fs::path SoundFolder = fs::path(VELLORA_BINARY_DIR) / "sounds";

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file);
}

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A WAV file of the generator's one format: 16-bit mono 44,100 Hz, its samples.
struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;

    explicit Wav(const fs::path& path) {
        const auto bytes = ReadBytes(path);
        // Joins two bytes, low byte first. They pass through unsigned char so that a byte of 0x80
        // or more does not spread its sign over the high byte: 0x00 0x80 gives 32768, which the
        // cast further down turns into the sample -32768.
        auto u16 = [&bytes](std::size_t at) {
            return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
        };
        // Without a whole header the fields stay zero, so a missing or cut-off file shows up as
        // zero channels and the format test stops before it asks for the first sample.
        if (bytes.size() < 44) return;
        // The offsets hold for a 44-byte header with the samples straight after it. The rate is a
        // 32-bit field read as two halves: for 44,100 the low half is 44100 and the high half 0.
        channels = u16(22);
        rate = u16(24) | (u16(26) << 16);
        bits = u16(34);
        // Two bytes make a sample; the division drops an odd byte at the end.
        samples.resize((bytes.size() - 44) / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(u16(44 + 2 * i));
    }
    // Counts on the fixed rate and not on `rate`, which the format test checks by itself: 22,050
    // samples are 0.5 s.
    double Seconds() const { return static_cast<double>(samples.size()) / 44100; }
    int Peak() const {
        int peak = 0;
        // Widened to int first, because the size of -32768 does not fit in 16 bits.
        for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
};

// Every name the game plays is a clip of the generated set: the sound groups and songs, the loading screen's
// finish sound and the voices of the tutorial pack.
TEST(SoundEndToEndTest, EveryNameInTheScenesAndDataHasAClip) {
    std::set<std::string> names;
    {
        testsupport::GameScope game;
        // The names are copied into a set that outlives the game, which exists only inside this
        // block; a name found twice counts once.
        for (const auto& name : platform::AudioManager::Current().SoundNames()) names.insert(name);
        auto& loader = vellora::LoadingScreenBuilder::BuildForTheGame(testsupport::LoadTestScene(game.Engine()));
        ASSERT_TRUE(loader.FinishSound);
        names.insert(loader.FinishSound->name);
    }
    for (const auto& pack : fs::directory_iterator(fs::path(VELLORA_SOURCE_DIR) / "data/art/packs")) {
        if (!fs::exists(pack.path() / "index.json")) continue;
        const auto index = ReadJson(pack.path() / "index.json");
        for (const auto& [key, entry] : index.at("entries").items()) {
            if (entry.contains("clip")) names.insert(entry["clip"].get<std::string>());
        }
    }
    // The loop below would pass on an empty set, so two known names prove that the gathering found
    // something.
    EXPECT_TRUE(names.count("Vellora Theme"));
    EXPECT_TRUE(names.count("VELL_Tutorial_DressupWelcome"));

    const auto clips = ReadJson(SoundFolder / "index.json").at("clips");
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // Has to stop the test here: the next line indexes a const JSON object, which is only
        // defined for a key that exists.
        ASSERT_TRUE(clips.contains(name)) << "no clip for a name the game plays";
        EXPECT_TRUE(fs::exists(SoundFolder / clips[name]["file"].get<std::string>()));
    }
}

// Effects 0.05 to 1.5 s, voices 0.5 to 2 s, music loops 20 to 40 s whose end runs into their start; all at a
// peak of -3 dBFS, soft at both ends but the music.
TEST(SoundEndToEndTest, TheClipsAreOneFormatWithinTheirKindsLengths) {
    const struct {
        const char* kind;
        double shortest;
        double longest;
    } kinds[] = {{"effect", 0.05, 1.5}, {"voice", 0.5, 2.0}, {"music", 20.0, 40.0}};
    // 32767 * 10^(-3/20) is about 23197.3, so 23197; with the tolerance of 2, peaks from 23195 to
    // 23199 pass.
    const int peak = static_cast<int>(std::lround(32767 * std::pow(10.0, -3.0 / 20)));
    const auto index = ReadJson(SoundFolder / "index.json");
    // Keeps an empty or nearly empty index from passing the loop unchecked.
    ASSERT_GE(index.at("clips").size(), 20u);
    for (const auto& [name, entry] : index.at("clips").items()) {
        SCOPED_TRACE(name);
        const Wav wav(SoundFolder / entry.at("file").get<std::string>());
        ASSERT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_NEAR(wav.Peak(), peak, 2);
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [&entry](const auto& k) { return entry.at("kind") == k.kind; });
        // A kind outside the table would leave `kind` at the end of the array, where the next
        // lines must not read.
        ASSERT_NE(kind, std::end(kinds)) << entry.at("kind");
        EXPECT_GE(wav.Seconds(), kind->shortest);
        EXPECT_LE(wav.Seconds(), kind->longest);
        const int first = wav.samples.front();
        const int last = wav.samples.back();
        if (entry.at("kind") == "music") {
            // The step from the last sample to the first is no bigger than between neighbours inside the loop.
            int largestStep = 0;
            for (std::size_t i = 1; i < wav.samples.size(); ++i) {
                // The samples are promoted to int before the subtraction, so even a step of 65535
                // does not overflow.
                largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
            }
            EXPECT_LE(std::abs(first - last), largestStep);
        } else {
            // A clip that is not looped has to start and end on zero, since a jump between silence
            // and another level is heard as a click.
            EXPECT_EQ(first, 0);
            EXPECT_EQ(last, 0);
        }
    }
}

// The game in a window on a virtual display, its sound card a file (SDL's disk driver): what comes out, and what
// the driver's `sounds` reports.
class SoundWindowTest : public ::testing::Test {
protected:
    // `audible` also stays false when no sound file was written, so a test for silence has to look
    // at `wroteSound` as well.
    struct Run {
        int status = 0;
        std::string out;
        std::string err;
        bool wroteSound = false;  // the sound file exists
        bool audible = false;     // with a sample above the noise floor
    };

    Run Play(bool window) {
        std::vector<std::string> args = {VELLORA_EXE, "--data-dir", (dir.Path() / "data").string(), "--scene",
                                         "MainMenu", "--script", "-"};
        if (window) args.push_back("--window");
        const fs::path sound = dir.Path() / "sound.raw";
        // Runs of one test share this path; without the removal a headless run would find the
        // window run's file and seem to have opened a device.
        fs::remove(sound);
        // Options already set are kept and the leak switch is added behind a colon: "verbosity=1"
        // becomes "verbosity=1:detect_leaks=0". With nothing set there is no leading colon.
        const char* asan = std::getenv("ASAN_OPTIONS");
        Process::Environment env = {
            {"DISPLAY", xvfb.Display()},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"SDL_AUDIODRIVER", "disk"},
            {"SDL_DISKAUDIOFILE", sound.string()},
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0"},
        };
        if (!window) env["DISPLAY"] = std::nullopt;
        const auto result = Process::Run(args, env, "wait 2\nsounds\nquit\n");
        Run run{result.status, result.out, result.err, fs::exists(sound), false};
        if (run.wroteSound) {
            const auto bytes = ReadBytes(sound);
            // Reads 16-bit samples, low byte first, and stops at the first one that is loud
            // enough; a single odd byte at the end is left out.
            for (std::size_t i = 0; i + 1 < bytes.size() && !run.audible; i += 2) {
                const auto value = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                             (static_cast<unsigned char>(bytes[i + 1]) << 8));
                // The floor itself still counts as silence: 64 is not audible, 65 is.
                run.audible = std::abs(static_cast<int>(value)) > 64;
            }
        }
        return run;
    }

    // The plays of the theme in the run's `sounds` line.
    static std::vector<nlohmann::json> ThemePlays(const std::string& out) {
        std::vector<nlohmann::json> plays;
        // `sounds` is the script's only command with a report, so its JSON array is the first
        // line; if there is no line break, the whole output is parsed.
        const auto line = out.substr(0, out.find('\n'));
        for (const auto& play : nlohmann::json::parse(line)) {
            if (play.at("name") == "Vellora Theme") plays.push_back(play);
        }
        return plays;
    }

    // One heard play is enough. An empty list gives false, which is why the tests first assert
    // that there are plays.
    static bool Heard(const std::vector<nlohmann::json>& plays) {
        return std::any_of(plays.begin(), plays.end(),
                           [](const nlohmann::json& p) { return p.at("heard").get<bool>(); });
    }

    // Declared before the server, which is given this folder's path when it is built; the reverse
    // order of destruction also ends the server before the folder goes.
    testsupport::TempDir dir;
    e2e::XvfbServer xvfb{540, 960, dir.Path()};
};

TEST_F(SoundWindowTest, TheMainMenuPlaysTheThemeInTheWindowAndNothingHeadless) {
    const Run window = Play(true);
    ASSERT_EQ(window.status, 0) << window.err;
    EXPECT_TRUE(window.audible);
    auto plays = ThemePlays(window.out);
    // `back()` below needs at least one play.
    ASSERT_FALSE(plays.empty()) << window.out;
    EXPECT_TRUE(Heard(plays)) << window.out;
    EXPECT_EQ(plays.back().at("source"), "PlaylistController");
    EXPECT_EQ(plays.back().at("bus"), "");

    const Run headless = Play(false);
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_FALSE(headless.wroteSound) << "a headless run opens no sound device";
    plays = ThemePlays(headless.out);
    ASSERT_FALSE(plays.empty()) << headless.out;
    EXPECT_FALSE(Heard(plays));
}

TEST_F(SoundWindowTest, BothLevelsStoredAtSilenceLeaveTheWindowSilent) {
    {
        // The block lets go of the store before the game opens the same folder.
        auto stored = platform::SqliteSettingsStore::Open(dir.Path() / "data" / "device");
        stored->SetFloat("MusicVolumeLevel", -80.0f);
        stored->SetFloat("SFXVolumeLevel", -80.0f);
        ASSERT_TRUE(stored->Flush());
    }
    const Run window = Play(true);
    ASSERT_EQ(window.status, 0) << window.err;
    // The device was opened and written to, so the silence comes from the levels and not from a
    // missing device.
    EXPECT_TRUE(window.wroteSound);
    EXPECT_FALSE(window.audible);
    const auto plays = ThemePlays(window.out);
    ASSERT_FALSE(plays.empty()) << window.out;
    EXPECT_FALSE(Heard(plays));
}

}  // namespace
