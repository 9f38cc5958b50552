/*
 * Sets up and runs the games of two players, A and B, who have a data folder each but share one
 * services file, through which they can meet. FirstRun, Resume and NameAndBio only build script
 * text; Play runs such a text to its end, while Start hands over a game that is still running.
 * FirstRuns has to come before scripts that begin with Resume, because those expect a guest who
 * has played before. DeviceService joins the same services file from the test's own process, and
 * Trees turns printed output into maps from node path to text.
 */
#include "TwoPlayers.h"

#include <chrono>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace e2e {

namespace {
// The prefixes end in a slash, as the scripts append the rest of a path directly.
const std::string Gender = "WelcomeScreen/GenderSelectionPanel/Content/";
const std::string Popups = "MainMenuPopups/";
const std::string Dressup = "MainMenu/DressupPanel/Content/";
const std::string Compose = "MainMenu/UploadImagePanel/Content/";
const std::string Comments = "MainMenu/AddCommentPanel/Drawer/CommentPanel/";
const std::string Home = "MainMenu/HomeScreenPanel/Content/";
const std::string EditProfile = "MainMenu/EditProfilePanel/Content/";
}  // namespace

TwoPlayers::TwoPlayers() {
    for (const char* player : {"A", "B"}) {
        // The device folder has to exist before the store is opened in it.
        std::filesystem::create_directories(Device(player));
        GameRun::Configure(Data(player), {{"mobile.region_status", "NotInEEA"}});
        auto settings = platform::SqliteSettingsStore::Open(Device(player));
        settings->SetInt("isTutorialPaused", 1);
        // Written out before a game starts on this folder; the store itself is released at the end
        // of each turn of the loop.
        EXPECT_TRUE(settings->Flush());
    }
    std::filesystem::create_directories(ServicesFile().parent_path());
}

// Adds no "quit" and leaves the input open, so the caller can send more commands and has to end
// the run, as Play does.
std::unique_ptr<Process> TwoPlayers::Start(const std::string& player, const std::string& script) {
    return std::make_unique<Process>(
        std::vector<std::string>{VELLORA_EXE, "--data-dir", Data(player).string(), "--services",
                                 ServicesFile().string(), "--headless", "--script", "-"},
        Process::Environment{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, script,
        Process::Input::Open);
}

Process::Result TwoPlayers::Play(const std::string& player, const std::string& script) {
    // "quit" is appended as it is, so `script` has to end with a line break or its last command
    // would run into it.
    std::unique_ptr<Process> game = Start(player, script + "quit\n");
    const int status = game->Wait(std::chrono::seconds(180));
    return {status, game->Out(), game->Err()};
}

// Takes a new guest through the gender choice, three intro pages and a dress-up post to the
// collected reward. The taps follow the order of the screens, and the waits give each screen time
// to appear.
std::string TwoPlayers::FirstRun() {
    const std::string intro = "TutorialFlow/TutorialPanel/OnBoardingPanel1/";
    const std::string drawer = Dressup + "Drawer/WardrobeDrawer/";
    const std::string shop = drawer + "Items/Scroll/DressSet/";
    // Opens a wardrobe option, switches to its shop and taps a tile there: wear("Top",
    // "ShopTop/Items/Item15") ends with a tap on Item15 under DressSet/ShopTop.
    const auto wear = [&](const std::string& option, const std::string& tile) {
        return "tap " + drawer + "WardrobeOptions/" + option + "\nwait 0.3\ntap " + drawer + "SHOP\nwait 0.3\n"
               "tap " + shop + tile + "\nwait 0.3\n";
    };
    // The clock is moved between the upload and Collect by 7201 seconds, one more than two hours,
    // so that the post is ready.
    return "wait 2\ntap " + Gender + "Genders/Female\ntap " + Gender + "Continue\nwait 6\n"
           "tap " + intro + "Page0/NextButton\nwait 1\ntap " + intro + "Page1/NextButton\nwait 1\n"
           "tap " + intro + "Page2/StartButton\nwait 6\n"
           "tap MainMenu/UploadPanel/Content/Games/Dressup\nwait 0.5\n"
           "tap " + Popups + "SarcasmModePopUp(Clone)/Card/Buttons/Row0/Button2\nwait 0.5\n"
           "tap " + Popups + "StoryPopUp(Clone)/Card/Buttons/Row0/Button0\nwait 1\n" +
           wear("Top", "ShopTop/Items/Item15") + wear("Bottom", "ShopLeggings/Items/Item62") +
           wear("Shoes", "ShopShoes/Items/Item80") +
           "tap " + Dressup + "Stage/CameraButton\nwait 0.5\n"
           "tap " + Popups + "InvoicePopUp(Clone)/Card/Button0\nwait 1.5\n"
           "tap " + Compose + "CaptionButton\nwait 0.5\n"
           "tap " + Comments + "Options/Option0\n"
           "tap " + Comments + "TopFields/CompleteButton\nwait 0.5\n"
           "tap " + Compose + "UploadButton\nwait 1\n"
           "clock +7201\nwait 2\n"
           "tap MainMenu/UploadPanel/Content/Slots/Slot0/Actions/Collect\nwait 6\n"
           "tap " + Popups + "UploadRewardPopUp(Clone)/Card/Buttons/Row0/Button0\nwait 1.5\n";
}

void TwoPlayers::FirstRuns() {
    // Each player needs two runs, since the script for name and bio begins with a returning guest.
    // The first failure leaves the function, so B is not played if A failed.
    for (const auto& [player, name, bio] : {std::tuple{"A", "Al Tester", "Likes trains"},
                                            std::tuple{"B", "Bea Tester", "Loves tacos"}}) {
        Process::Result first = Play(player, FirstRun());
        ASSERT_EQ(first.status, 0) << player << ": " << first.err;
        first = Play(player, NameAndBio(name, bio));
        ASSERT_EQ(first.status, 0) << player << ": " << first.err;
    }
}

// The opening of each run after the first: the guest is reminded of being anonymous and goes on as
// a guest.
std::string TwoPlayers::Resume() {
    return "wait 2\ntap WelcomeScreen/AnonymousReminderPanel/Content/ContinueAsGuest\nwait 8\n";
}

std::string TwoPlayers::NameAndBio(const std::string& name, const std::string& bio) {
    // Name and bio go into script lines as they are, so spaces are fine but a line break would
    // start a new command.
    return Resume() + "tap MainMenu/BottomPanel/HomeButton\nwait 1\ntap " + Home + "EditProfile\nwait 1\n"
           "type " + EditProfile + "Fields/username " + name + "\n"
           "type " + EditProfile + "Fields/bio " + bio + "\n"
           "tap " + EditProfile + "Buttons/Save\nwait 2\n";
}

platform::LocalSocialService& TwoPlayers::DeviceService(const std::string& player) {
    platform::LocalSocialOptions options;
    options.databaseFile = ServicesFile();
    options.deviceFolder = Device(player);
    // `services` owns the service. The reference stays good when the vector grows, because only
    // the pointers move, not the objects.
    auto& service = *services.emplace_back(std::make_unique<platform::LocalSocialService>(options));
    bool done = false;
    // Init answers through callbacks, so frames are run until it reports success; an error adds
    // its own text to the test's failure.
    service.Init([&] { done = true; }, [](const std::string& error) { ADD_FAILURE() << error; });
    EXPECT_TRUE(FramesUntil([&] { return done; }));
    return service;
}

std::vector<TwoPlayers::Tree> TwoPlayers::Trees(const std::string& out) {
    std::vector<Tree> trees;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Parsing without exceptions gives a value that is not an array for a broken line, so such
        // lines are skipped like other output.
        const auto nodes = line.starts_with('[') ? nlohmann::json::parse(line, nullptr, false) : nlohmann::json();
        if (!nodes.is_array()) continue;
        Tree& tree = trees.emplace_back();
        // A node without text is kept with an empty one; if a path occurs twice, the later node
        // wins.
        for (const auto& node : nodes) tree[node.value("path", "")] = node.value("text", "");
    }
    return trees;
}

}  // namespace e2e
