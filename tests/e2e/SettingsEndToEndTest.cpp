#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "Process.h"
#include "Screenshot.h"
#include "TempDir.h"
#include "engine/ui/Color.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "core/data/DataFolder.h"
#include "scenes/common/Theme.h"
#include "shell/settings/VLSwitchController.h"

namespace {

using e2e::Process;
using e2e::Screenshot;

const std::string Panel = "MainMenu/SettingsPanel/";
const std::string MusicVolume = Panel + "Content/Volumes/MusicVolume/Controls/";
const std::string Vibration = Panel + "Content/Switches/Vibration/";

std::uint32_t Rgb(engine::Color color) {
    return static_cast<std::uint32_t>(engine::Color::ToByte(color.r)) << 16 |
           static_cast<std::uint32_t>(engine::Color::ToByte(color.g)) << 8 | engine::Color::ToByte(color.b);
}

// Where the settings panel draws what the test looks at (screen pixels from the top left): the music volume's
// track left and right of its middle, and the vibration switch's track beside its knob when on.
constexpr int TrackY = 185;
constexpr int TrackLeftX = 150;
constexpr int TrackRightX = 400;
constexpr int SwitchX = 432;
constexpr int SwitchY = 443;

// The colour a slider's fill is drawn in.
std::uint32_t FillColor() {
    const vellora::Theme theme = vellora::Theme::Load(vellora::DataFolder::Find() / "theme.json");
    return Rgb(theme.palette.at("primary"));
}

// The player opens the settings from the main menu, turns the music down and vibration on, and quits; the next
// run starts on the same data folder.
class SettingsEndToEndTest : public ::testing::Test {
protected:
    Process::Result Play(const std::string& script) {
        return Process::Run({VELLORA_EXE, "--data-dir", (dir / "data").string(), "--scene", "MainMenu", "--script",
                             "-"},
                            noDisplay, script);
    }

    // The stored settings as the next start reads them; the store is closed again when the test is done reading.
    std::shared_ptr<platform::SettingsStore> Stored() {
        return platform::SqliteSettingsStore::Open(dir / "data" / "device");
    }

    static std::string OpenSettings() {
        return "tap MainMenu/BottomPanel/SettingsButton\n"
               "wait 1\n"
               "expect-text " + Panel + "Header/Title Settings\n";
    }

    testsupport::TempDir dir;
    Process::Environment noDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
};

TEST_F(SettingsEndToEndTest, AVolumeAndTheVibrationSwitchAreKeptAcrossARestart) {
    const auto first = dir / "first.png";
    auto played = Play(OpenSettings() +
                       "expect-text " + MusicVolume + "Label Music Volume\n"
                       "expect-text " + Vibration + "Label Vibration\n"
                       "# a tap in the middle of the track: half-way from silence (-80 dB) to full volume\n"
                       "tap " + MusicVolume + "Slider\n"
                       "tap " + Vibration + "Switch\n"
                       "wait 0.5\n"
                       "screenshot " + first.string() + "\n"
                       "quit\n");
    ASSERT_EQ(played.status, 0) << played.err;
    {
        auto stored = Stored();
        EXPECT_EQ(stored->GetFloat("MusicVolumeLevel", 1.0f), -40.0f);
        EXPECT_EQ(stored->GetInt("VibrationStatus", 0), 1);
        EXPECT_FALSE(stored->HasKey("SFXVolumeLevel")) << "the other slider was not moved";
    }
    {
        Screenshot shot(first);
        ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
        EXPECT_EQ(shot.Width(), 540);
        EXPECT_EQ(shot.Height(), 960);
        EXPECT_EQ(shot.Pixel(TrackLeftX, TrackY), FillColor());
        EXPECT_NE(shot.Pixel(TrackRightX, TrackY), FillColor());
        EXPECT_EQ(shot.Pixel(SwitchX, SwitchY), Rgb(vellora::VLSwitchController::onColor));
    }

    // The next run shows what was kept: the slider where it was left and vibration on, so one more tap turns
    // vibration off.
    const auto second = dir / "second.png";
    played = Play(OpenSettings() +
                  "screenshot " + second.string() + "\n"
                  "tap " + Vibration + "Switch\n"
                  "quit\n");
    ASSERT_EQ(played.status, 0) << played.err;
    {
        Screenshot shot(second);
        ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
        EXPECT_EQ(shot.Pixel(TrackLeftX, TrackY), FillColor());
        EXPECT_NE(shot.Pixel(TrackRightX, TrackY), FillColor());
        EXPECT_EQ(shot.Pixel(SwitchX, SwitchY), Rgb(vellora::VLSwitchController::onColor));
    }
    auto stored = Stored();
    EXPECT_EQ(stored->GetFloat("MusicVolumeLevel", 1.0f), -40.0f);
    EXPECT_EQ(stored->GetInt("VibrationStatus", 1), 0);
}

}  // namespace
