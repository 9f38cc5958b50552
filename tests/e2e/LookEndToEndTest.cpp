/*
 * Starts the game's executable as a separate process with no display, hands it a driver script and
 * judges it from outside by exit status, error text and screenshot files. The first test plays one
 * long script and inspects the pictures afterwards; the second gives the driver one bad line per
 * process. Both keep the game's data in a temporary folder, so a run does not touch a player's own
 * data.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "Process.h"
#include "Screenshot.h"
#include "TempDir.h"

namespace {

using e2e::Process;
using e2e::Screenshot;

// The dressed main menu as a player meets it, through the headless driver: the menu, the settings, a warning
// popup with a long message and a toast of four lines, each saved as a screenshot.
TEST(LookEndToEndTest, TheMainMenuTheSettingsAPopupAndAToastAreDrawnOnTheWholeScreen) {
    testsupport::TempDir dir;
    const std::vector<std::string> names{"main-menu", "settings", "popup", "toast"};
    auto shot = [&dir](const std::string& name) { return (dir.Path() / (name + ".png")).string(); };
    // Every screenshot follows a wait, so that what was just opened has had frames to appear. The
    // popup's only button is tapped before the toast is raised, and the toast lasts 5 seconds, so
    // it is still up after 0.5. The doubled backslashes send a backslash and an n to the driver; a
    // real line break there would end the command early.
    const std::string script =
        "wait 1\n"
        "screenshot " + shot("main-menu") + "\n"
        "tap MainMenu/BottomPanel/SettingsButton\n"
        "wait 1\n"
        "screenshot " + shot("settings") + "\n"
        "popup WarningMessagePopUp Error Connecting to our servers! We could not reach the game's servers. Check "
        "that your device is online, then try again. Your progress is kept on this device.|Retry\n"
        "wait 1\n"
        "screenshot " + shot("popup") + "\n"
        "tap MainMenuPopups/WarningMessagePopUp(Clone)/Card/Buttons/Row0/Button0\n"
        "wait 1\n"
        "toast warning 5 Connection Lost|Check your network.\\nYour post is kept.\\nNothing was lost.\\n"
        "Try again in a minute.\n"
        "wait 0.5\n"
        "screenshot " + shot("toast") + "\n"
        "quit\n";
    const auto played = Process::Run(
        {VELLORA_EXE, "--data-dir", (dir.Path() / "data").string(), "--scene", "MainMenu", "--script", "-"},
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, script);
    // Stops here on failure, since the pictures checked below may then not exist.
    ASSERT_EQ(played.status, 0) << played.err;

    std::vector<std::uint32_t> pages;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Screenshot picture(shot(name));
        ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
        EXPECT_EQ(picture.Width(), 540);
        EXPECT_EQ(picture.Height(), 960);
        EXPECT_LT(picture.CommonestShare(), 0.9) << "more than a blank page";
        // Pushed in the order of names, so index 1 is the settings and index 2 the popup over
        // them. A picture that fails to load leaves the test at once, so all four entries exist
        // after the loop.
        pages.push_back(picture.Pixel(10, 780));  // the page, clear of cards and bars
    }
    EXPECT_NE(pages[2], pages[1]) << "the popup shades the settings";
}

// What the driver's toast and popup lines refuse, with the line's number and the reason (status 2).
TEST(LookEndToEndTest, ToastAndPopupLinesTheDriverCannotRunStopTheScript) {
    testsupport::TempDir dir;
    // Every line has one mistake only: the third, for example, has a proper kind and text, which
    // leaves its duration as the reason.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"toast loud 3 Head|Body", "no toast kind \"loud\""},
        {"toast error 3 Only a head line", "a head line and a body text"},
        {"toast error soon Head|Body", "toast duration"},
        {"popup NoSuchPopUp", "no popup template \"NoSuchPopUp\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto played = Process::Run(
            {VELLORA_EXE, "--data-dir", (dir.Path() / "data").string(), "--scene", "MainMenu", "--script", "-"},
            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, std::string(c.line) + "\nquit\n");
        EXPECT_EQ(played.status, 2);
        EXPECT_NE(played.err.find("line 1"), std::string::npos) << played.err;
        EXPECT_NE(played.err.find(c.says), std::string::npos) << played.err;
    }
}

}  // namespace
