#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Process.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "engine/ui/Color.h"
#include "core/data/DataFolder.h"
#include "scenes/common/Look.h"
#include "scenes/common/Theme.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using e2e::Process;

// The driver's runs work on the main menu: its bottom bar's settings button opens the settings panel, whose
// header shows its title.
const std::string Button = "MainMenu/BottomPanel/SettingsButton";
const std::string Status = "MainMenu/SettingsPanel/Header/Title";
const std::string HomeLabel = "MainMenu/BottomPanel/HomeButton/Label";

std::uint32_t Rgb(engine::Color color) {
    return static_cast<std::uint32_t>(engine::Color::ToByte(color.r)) << 16 |
           static_cast<std::uint32_t>(engine::Color::ToByte(color.g)) << 8 | engine::Color::ToByte(color.b);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs that open, or try to open, a display load the system's display and desktop-bus libraries, which keep
// memory to the end of the process; under the sanitizers their leak reports are not ours and are switched off.
Process::Environment WithDisplayLibraries(Process::Environment env) {
    const char* options = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(options ? options : "") + (options && *options ? ":" : "") + "detect_leaks=0";
    return env;
}

// Runs vellora on a data folder of its own; no display, unless a test gives one.
class VelloraTest : public ::testing::Test {
protected:
    std::vector<std::string> Args(std::vector<std::string> more) {
        std::vector<std::string> args = {VELLORA_EXE, "--data-dir", (dir / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    Process::Result Script(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return Process::Run(Args({"--scene", "MainMenu", "--script", (dir / "script.txt").string()}), noDisplay);
    }

    testsupport::TempDir dir;
    Process::Environment noDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
};

TEST_F(VelloraTest, AScriptOnStandardInputTapsTheButtonAndChecksTheText) {
    std::string script =
        "# the settings button opens the settings panel\n"
        "\n"
        "expect-text " + HomeLabel + " Home\n"
        "tap " + Button + "\n"
        "expect-text " + Status + " Settings\r\n"
        "tap \"" + Button + "\"\n"
        "frames 3\n"
        "wait 0.5\n"
        "clock +14400\n"
        "expect-text " + Status + " Settings\n"
        "quit\n"
        "expect-text " + Status + " never checked\n";
    auto result = Process::Run(Args({"--scene", "MainMenu", "--script", "-"}), noDisplay, script);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err, Not(HasSubstr("[error]")));
}

TEST_F(VelloraTest, ABadScriptLineStopsTheRunWithItsNumberAndStatus2) {
    struct Case {
        std::string line;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"jump " + Button, "unknown command \"jump\""},
        {"tap MainMenu/Nowhere", "no node at \"MainMenu/Nowhere\""},
        {"tap " + HomeLabel, "takes no tap"},
        // The button takes the tap, not its label.
        {"tap " + Button + "/Label", "takes no tap"},
        {"tap", "missing node path"},
        {"tap \"" + Button, "unterminated quote"},
        {"type " + HomeLabel + " hello", "takes no text"},
        {"type MainMenu/Nowhere hello", "no node at"},
        {"expect-text MainMenu/BottomPanel Home", "has no text"},
        {"frames -1", "frame count must be a whole number"},
        {"frames 2x", "frame count must be a whole number"},
        {"wait soon", "must be a number of seconds"},
        {"wait inf", "must be a number of seconds"},
        {"clock 3600", "must be written +SECONDS"},
        {"clock -3600", "must be written +SECONDS"},
        {"clock +1e300", "cannot go past the year 9999"},
        {"tree now", "unexpected \"now\""},
        {"screenshot " + (dir / "missing" / "shot.png").string(), "cannot save the screenshot"},
    };
    for (const auto& c : cases) {
        auto result = Script("frames 1\n# a comment\n" + c.line + "\nexpect-text " + Status + " unreached\n");
        EXPECT_EQ(result.status, 2) << c.line;
        EXPECT_THAT(result.err, HasSubstr("script line 3: ")) << c.line;
        EXPECT_THAT(result.err, HasSubstr(c.message)) << c.line << "\n" << result.err;
    }
}

TEST_F(VelloraTest, AFailedExpectTextExits1WithTheExpectedAndTheActualText) {
    auto result = Script("tap " + Button + "\nexpect-text " + Status + " Pressed 5 times\ntap " + Button + "\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("script line 2: "));
    EXPECT_THAT(result.err, HasSubstr("expected \"Pressed 5 times\", actual \"Settings\""));
}

TEST_F(VelloraTest, AScreenshotIsAPngOfThePhoneScreenShowingTheScene) {
    auto shot = dir / "shot.png";
    // The menu opens behind its loading screen's fade; two seconds on, it shows alone.
    auto result = Script("frames 120\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string png = ReadFile(shot);
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8 |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 540u);
    EXPECT_EQ(be32(20), 960u);

    // What it shows: the header's colour at the top, the page's beside the cards.
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    auto pixel = [&](int x, int y) {  // from the top left
        return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(image->pixels) +
                                                       y * image->pitch + x * 4) & 0xFFFFFFu;
    };
    const auto theme = vellora::Theme::Load(vellora::DataFolder::Find() / vellora::Look::ThemeFile);
    EXPECT_EQ(pixel(60, 40), Rgb(theme.palette.at("secondary")));
    EXPECT_EQ(pixel(5, 500), Rgb(theme.palette.at("paper")));
    SDL_FreeSurface(image);
}

TEST_F(VelloraTest, TreePrintsEveryActiveNodeWithItsPathTapAndTextAsJson) {
    auto result = Script("tap " + Button + "\ntree\n");
    ASSERT_EQ(result.status, 0) << result.err;
    auto nodes = nlohmann::json::parse(result.out);
    ASSERT_TRUE(nodes.is_array());
    std::map<std::string, nlohmann::json> byPath;
    for (auto& node : nodes) byPath[node.at("path").get<std::string>()] = node;
    EXPECT_EQ(byPath.count("MainMenu/BottomPanel"), 1u);
    EXPECT_EQ(byPath.at(Button), (nlohmann::json{{"path", Button}, {"tap", true}}));
    EXPECT_EQ(byPath.at(Status), (nlohmann::json{{"path", Status}, {"tap", false}, {"text", "Settings"}}));
    EXPECT_EQ(byPath.at(HomeLabel).at("text"), "Home");
}

TEST_F(VelloraTest, OptionsHelpAndMistakes) {
    auto help = Process::Run({VELLORA_EXE, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("--script FILE|-"));

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"extra"}, "unexpected argument extra"},
        {{"--scene"}, "option --scene needs a value"},
        {{"--device", ""}, "needs a value that is not empty"},
        {{"--scene", "Nowhere", "--script", "-"}, "there is no scene named Nowhere"},
        {{"--script", "/nonexistent/script.txt"}, "cannot read the script /nonexistent/script.txt"},
    };
    for (const auto& c : cases) {
        auto result = Process::Run(Args(c.args), noDisplay);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
}

TEST_F(VelloraTest, TheDataFolderComesFromTheOptionsOrTheXdgDataFolder) {
    auto home = dir / "home";
    auto xdg = dir / "xdg";
    struct Case {
        Process::Environment env;
        std::vector<std::string> args;
        std::filesystem::path device;
        std::filesystem::path servicesFolder;
    };
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", xdg.string()}, {"HOME", home.string()}}, {}, xdg / "vellora" / "device", xdg / "vellora"},
        {{{"XDG_DATA_HOME", std::nullopt}, {"HOME", home.string()}}, {},
         home / ".local" / "share" / "vellora" / "device", home / ".local" / "share" / "vellora"},
        // A relative XDG_DATA_HOME is not to be used.
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", home.string()}}, {},
         home / ".local" / "share" / "vellora" / "device", home / ".local" / "share" / "vellora"},
        {{{"HOME", home.string()}}, {"--data-dir", (dir / "mine").string()}, dir / "mine" / "device", dir / "mine"},
        {{{"HOME", home.string()}},
         {"--device", (dir / "phone").string(), "--services", (dir / "shared" / "services.db").string()},
         dir / "phone", dir / "shared"},
    };
    for (const auto& c : cases) {
        auto env = c.env;
        env["DISPLAY"] = std::nullopt;
        std::vector<std::string> args = {VELLORA_EXE};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--script", "-"});
        auto result = Process::Run(args, env, "quit\n");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(std::filesystem::is_directory(c.device)) << c.device;
        EXPECT_TRUE(std::filesystem::is_directory(c.servicesFolder)) << c.servicesFolder;
    }
    auto nowhere = Process::Run({VELLORA_EXE, "--script", "-"}, {{"XDG_DATA_HOME", std::nullopt}, {"HOME", ""}});
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_THAT(nowhere.err, HasSubstr("give --data-dir DIR"));
}

// Asked for (as tools/play.sh asks without a display) or for want of a display, a headless run says so and how
// to stop it.
TEST_F(VelloraTest, HeadlessWithoutAScriptSaysHowToStopAndRunsUntilAStopSignal) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless"}, std::vector<std::string>{}}) {
        std::filesystem::remove_all(dir / "data");
        Process vellora(Args(args), args.empty() ? WithDisplayLibraries(noDisplay) : noDisplay);
        // The program takes stop signals from the moment its folders are made; a sanitizer build on a busy
        // machine may need seconds to get there.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::is_directory(dir / "data" / "device") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        vellora.Signal(SIGTERM);
        EXPECT_EQ(vellora.Wait(), 0) << vellora.Err();
        EXPECT_THAT(vellora.Err(), HasSubstr("running headless; stop it with Ctrl+C"));
    }
}

// A virtual display has no window manager, so all of its 1000 x 1440 pixels are usable: the window fills its
// height, 810 x 1440 and centred, the canvas drawn at a scale of 1.5. The screen around it stays black.
TEST_F(VelloraTest, TheWindowFillsTheDesktopsHeightShowsTheSceneAndHasTheGamesTitleAndIcon) {
    e2e::XvfbServer xvfb(1000, 1440, dir.Path());
    Process vellora(Args({}), WithDisplayLibraries({{"DISPLAY", xvfb.Display()}}));
    std::vector<e2e::XvfbServer::Window> windows;
    e2e::XvfbServer::Screen screen;
    std::size_t shown = 0;
    // A sanitizer build on a busy machine can take many seconds to map its window, and the window's properties
    // (its icon among them) may reach the display after its first pictures.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while ((shown < 810 * 1440 / 2 || windows.empty() || windows[0].iconWidth == 0) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        windows = xvfb.Windows();
        screen = xvfb.Capture();
        const auto black = std::count(screen.pixels.begin(), screen.pixels.end(), 0u);
        shown = screen.pixels.size() - static_cast<std::size_t>(black);
    }
    EXPECT_GE(shown, 810u * 1440u / 2);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].title, "Vellora");
    EXPECT_EQ(windows[0].iconWidth, 128);
    EXPECT_EQ(windows[0].iconHeight, 128);
    EXPECT_EQ((std::array{windows[0].x, windows[0].y, windows[0].width, windows[0].height}),
              (std::array{95, 0, 810, 1440}));
    // The scene reaches the window's edges at mid-height, and nothing is drawn past them.
    ASSERT_EQ(screen.width, 1000);
    const std::uint32_t* middle = &screen.pixels[720 * 1000];
    EXPECT_EQ(middle[94], 0u);
    EXPECT_NE(middle[95], 0u);
    EXPECT_NE(middle[904], 0u);
    EXPECT_EQ(middle[905], 0u);
    vellora.Signal(SIGTERM);
    EXPECT_EQ(vellora.Wait(std::chrono::seconds(5)), 0) << vellora.Err();
}

}  // namespace
