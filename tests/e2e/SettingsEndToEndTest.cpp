#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "Process.h"
#include "TempDir.h"
#include "engine/ui/Color.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "scenes/UiFactory.h"
#include "shell/VLSwitchController.h"

namespace {

using e2e::Process;
using vellora::UiFactory;

const std::string Panel = "MainMenu/SettingsPanel/";

std::uint32_t Rgb(engine::Color color) {
    return static_cast<std::uint32_t>(engine::Color::ToByte(color.r)) << 16 |
           static_cast<std::uint32_t>(engine::Color::ToByte(color.g)) << 8 | engine::Color::ToByte(color.b);
}

// A screenshot's pixels as 0xRRGGBB, from the top left.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Screenshot() { SDL_FreeSurface(image_); }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Loaded() const { return image_ != nullptr; }
    int Width() const { return image_->w; }
    int Height() const { return image_->h; }
    std::uint32_t Pixel(int x, int y) const {
        return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(image_->pixels) +
                                                       y * image_->pitch + x * 4) &
               0xFFFFFFu;
    }

private:
    SDL_Surface* image_ = nullptr;
};

// Where the settings panel draws what the test looks at (screen pixels from the top left): the music volume's
// track left and right of its middle, and the vibration switch's check mark.
constexpr int TrackY = 252;
constexpr int TrackLeftX = 150;
constexpr int TrackRightX = 400;
constexpr int CheckX = 460;
constexpr int CheckY = 518;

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
               "expect-text " + Panel + "Title Settings\n";
    }

    testsupport::TempDir dir;
    Process::Environment noDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
};

TEST_F(SettingsEndToEndTest, AVolumeAndTheVibrationSwitchAreKeptAcrossARestart) {
    const auto first = dir / "first.png";
    auto played = Play(OpenSettings() +
                       "expect-text " + Panel + "MusicVolume/Label Music Volume\n"
                       "expect-text " + Panel + "Vibration/Label Vibration\n"
                       "# a tap in the middle of the track: half-way from silence (-80 dB) to full volume\n"
                       "tap " + Panel + "MusicVolume/Slider\n"
                       "tap " + Panel + "Vibration/Toggle\n"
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
        EXPECT_EQ(shot.Pixel(TrackLeftX, TrackY), Rgb(UiFactory::Accent));
        EXPECT_EQ(shot.Pixel(TrackRightX, TrackY), Rgb(UiFactory::Quiet));
        EXPECT_EQ(shot.Pixel(CheckX, CheckY), Rgb(vellora::VLSwitchController::onColor));
    }

    // The next run shows what was kept: the slider where it was left and vibration on, so one more tap turns
    // vibration off.
    const auto second = dir / "second.png";
    played = Play(OpenSettings() +
                  "screenshot " + second.string() + "\n"
                  "tap " + Panel + "Vibration/Toggle\n"
                  "quit\n");
    ASSERT_EQ(played.status, 0) << played.err;
    {
        Screenshot shot(second);
        ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
        EXPECT_EQ(shot.Pixel(TrackLeftX, TrackY), Rgb(UiFactory::Accent));
        EXPECT_EQ(shot.Pixel(TrackRightX, TrackY), Rgb(UiFactory::Quiet));
        EXPECT_EQ(shot.Pixel(CheckX, CheckY), Rgb(vellora::VLSwitchController::onColor));
    }
    auto stored = Stored();
    EXPECT_EQ(stored->GetFloat("MusicVolumeLevel", 1.0f), -40.0f);
    EXPECT_EQ(stored->GetInt("VibrationStatus", 1), 0);
}

}  // namespace
