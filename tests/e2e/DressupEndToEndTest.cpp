/*
 * Plays the dress-up game in the real executable from the shop to the upload queue, then starts it
 * again to see that the bought clothes are still owned. The test loads the same wardrobe catalogue
 * as the game, to turn the tile numbers in a printed tree into items, prices and stories. A probe
 * run on a separate device comes first and shows which tiles can be bought; the script of the main
 * run is then put together from their paths. What the game left in its settings is read between
 * the runs, when no game is using them.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Process.h"
#include "Screenshot.h"
#include "TempDir.h"
#include "core/data/DataFolder.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/UserPost.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"

namespace {

using e2e::Process;
using vellora::VLWardrobeData;
using Type = VLWardrobeData::ImageType;

const std::string Game = "MainMenu/DressupPanel/Content/";
const std::string Drawer = Game + "Drawer/WardrobeDrawer/";
const std::string Popups = "MainMenuPopups/";
const std::string Compose = "MainMenu/UploadImagePanel/Content/";
const std::string Comments = "MainMenu/AddCommentPanel/Drawer/CommentPanel/";
const std::string StoryLabel = Popups + "StoryPopUp(Clone)/Card/Body/Content/Label0";

// From the upload hub to the game: the dress-up button, the one-time sarcasm question, the story's start.
std::string OpenGame(bool firstTime) {
    std::string script = "frames 10\ntap MainMenu/UploadPanel/Content/Games/Dressup\nwait 0.5\n";
    // The question comes up only in a run that has no answer yet; tapping for it later would miss,
    // as the story popup would be there instead.
    if (firstTime) script += "tap " + Popups + "SarcasmModePopUp(Clone)/Card/Buttons/Row0/Button2\nwait 0.5\n";
    return script;
}
const std::string StartStory = "tap " + Popups + "StoryPopUp(Clone)/Card/Buttons/Row0/Button0\nwait 1\n";

// Chooses a kind of clothing, then a tab such as SHOP or PURCHASED, and prints one tree. The trees
// of a run therefore come in the order of the Open calls in its script.
std::string Open(const char* option, const char* tab) {
    return "tap " + Drawer + "WardrobeOptions/" + option + "\nwait 0.3\ntap " + Drawer + tab + "\nwait 0.3\ntree\n";
}

// A new player's game on the main menu (male, 700 coins, guided tutorials off, no remote price multiplier),
// played twice on the same device, after a first look at the shop on another device.
class DressupEndToEndTest : public ::testing::Test {
protected:
    // Prepares both devices before any game starts, as the settings have to be in place at the
    // first launch.
    DressupEndToEndTest() {
        const std::filesystem::path folder = vellora::DataFolder::Find();
        wardrobe = vellora::LMCommonWardrobeData::Load(folder, std::nullopt);
        for (const auto& run : {Probe(), Device()}) {
            std::filesystem::create_directories(run);
            // The empty object sets no remote value, which leaves prices without a multiplier.
            e2e::GameRun::Configure(run.parent_path(), nlohmann::json::object());
            auto settings = platform::SqliteSettingsStore::Open(run);
            settings->SetInt("isTutorialPaused", 1);
            // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used
            // in a constructor.
            EXPECT_TRUE(settings->Flush());
        }
    }

    // Each device sits under a data folder of its own, so the probe run leaves nothing behind that
    // the main run could see.
    std::filesystem::path Probe() const { return dir / "probe" / "device"; }
    std::filesystem::path Device() const { return dir / "data" / "device"; }

    // The data folder is the parent of the device folder, so passing the device is enough to
    // choose both. Starting in the MainMenu scene skips the welcome screens.
    Process::Result Play(const std::filesystem::path& device, const std::string& script) {
        return Process::Run({VELLORA_EXE, "--data-dir", device.parent_path().string(), "--headless", "--scene",
                             "MainMenu", "--script", "-"},
                            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, script);
    }

    const VLWardrobeData& Male() const { return wardrobe.GenderSpecificData->Wardrobe(vellora::VLPlayerData::Gender::Male); }

    // The first tile a tree shows whose item has one of `types`, as its path and id.
    std::optional<std::pair<std::string, std::int32_t>> Tile(const std::set<std::string>& tree,
                                                              std::initializer_list<Type> types) const {
        static const std::regex tile(R"(.*/Items/Item(\d+))");
        std::vector<std::pair<std::int32_t, std::string>> found;
        for (const std::string& path : tree) {
            std::smatch match;
            // Skips nodes outside the drawer and the inner nodes of a tile: regex_match needs the
            // whole path to end in the item number.
            if (!path.starts_with(Drawer) || !std::regex_match(path, match, tile)) continue;
            // The number in a tile's path is the item's index in the wardrobe list, so it serves
            // as the id from here on.
            const std::int32_t id = std::stoi(match[1]);
            const Type type = Male().WardrobeList.at(static_cast<std::size_t>(id)).Type;
            if (std::find(types.begin(), types.end(), type) != types.end()) found.emplace_back(id, path);
        }
        if (found.empty()) return std::nullopt;
        // The set orders paths as text, which puts Item10 before Item9. Sorting the pairs by their
        // number first makes item 9 the one returned.
        std::sort(found.begin(), found.end());
        return std::make_pair(found.front().second, found.front().first);
    }

    testsupport::TempDir dir;
    vellora::LMCommonWardrobeData wardrobe;
};

TEST_F(DressupEndToEndTest, AnOutfitIsBoughtAtTheCheckoutCapturedCaptionedAndQueuedThenOwned) {
    // Where the tiles to buy stand, from a run on a second device.
    const Process::Result probe = Play(Probe(), OpenGame(true) + StartStory + Open("Top", "SHOP") +
                                                    Open("Bottom", "SHOP") + Open("Shoes", "SHOP"));
    ASSERT_EQ(probe.status, 0) << probe.err;
    const auto trees = e2e::GameRun::Trees(probe.out);
    ASSERT_EQ(trees.size(), 3u);
    const auto top = Tile(trees[0], {Type::Top});
    // Leggings are accepted too, because they are listed under the Bottom option.
    const auto bottom = Tile(trees[1], {Type::Bottom, Type::Leggings});
    const auto shoes = Tile(trees[2], {Type::Shoes});
    ASSERT_TRUE(top && bottom && shoes) << "the shop tabs offer a top, a bottom and shoes";
    std::int32_t total = 0;
    for (const auto& item : {*top, *bottom, *shoes}) {
        const auto& entry = Male().WardrobeList.at(static_cast<std::size_t>(item.second));
        EXPECT_EQ(entry.AvailableLevel, 1);
        total += wardrobe.GetItemPrice(entry);  // no remote multiplier: it counts as 1
    }
    // The three items must cost something, or the wallet check would prove nothing, and must fit
    // into the 700 coins a new player has.
    ASSERT_GT(total, 0);
    ASSERT_LE(total, 700);

    const auto& stories = wardrobe.GenderSpecificData->StoryData[0];
    const std::string shot = (dir.Path() / "dressup.png").string();
    // Puts on the three items, checks the cart, pays at the invoice, picks a ready caption and
    // uploads, then opens the game once more. With a total of 250, for example, the cart must show
    // 250 and the wallet 450 afterwards. The trees that Open prints are not read here, so the
    // expect-text lines can count only through the exit status.
    const Process::Result first = Play(
        Device(),
        OpenGame(true) + "expect-text " + StoryLabel + " " + stories.storyDescription.at(0) + "\n" + StartStory +
            Open("Top", "SHOP") + "tap " + top->first + "\nwait 0.3\n" +
            Open("Bottom", "SHOP") + "tap " + bottom->first + "\nwait 0.3\n" +
            Open("Shoes", "SHOP") + "tap " + shoes->first + "\nwait 0.3\n" +
            "tap " + Game + "Stage/SkinTones/Tone2\nwait 0.3\n"
            "expect-text " + Game + "Stage/Cart/Amount " + std::to_string(total) + "\n"
            "screenshot " + shot + "\n"
            "tap " + Game + "Stage/CameraButton\nwait 0.5\n"
            "tap " + Popups + "InvoicePopUp(Clone)/Card/Button0\nwait 1.5\n"
            "tap " + Compose + "CaptionButton\nwait 0.5\n"
            "tap " + Comments + "Options/Option0\n"
            "tap " + Comments + "TopFields/CompleteButton\nwait 0.5\n"
            "tap " + Compose + "UploadButton\nwait 1\n" +
            // The next game tells the next story.
            "tap MainMenu/BottomPanel/UploadButton\nwait 0.5\n" + OpenGame(false) +
            "expect-text " + StoryLabel + " " + stories.storyDescription.at(1) + "\n" + StartStory +
            "expect-text " + Game + "Wallet/Coins/Amount " + std::to_string(700 - total) + "\n");
    ASSERT_EQ(first.status, 0) << first.err;

    e2e::Screenshot picture(shot);
    ASSERT_TRUE(picture.Loaded());
    // A file that loads could still show an empty stage, so the commonest share has to stay below
    // 0.6 as well.
    EXPECT_LT(picture.CommonestShare(), 0.6);

    auto settings = platform::SqliteSettingsStore::Open(Device());
    // The post is nested: the setting holds a UserPost as JSON, and its postData is again JSON
    // text, which is why it is parsed in two steps.
    const auto post = vellora::UserPost::FromJsonText(settings->GetString("queuedPost0Data"));
    ASSERT_TRUE(post) << settings->GetString("queuedPost0Data");
    EXPECT_EQ(post->type, vellora::UserPostType::dressup);
    const auto data = vellora::DressupPostData::FromJsonText(post->postData);
    ASSERT_TRUE(data) << post->postData;
    for (const auto& item : {*top, *bottom, *shoes}) {
        // Looks for each bought item and does not compare the whole list, since the outfit may
        // hold other pieces too.
        EXPECT_NE(std::find(data->DressDetails.begin(), data->DressDetails.end(), item.second), data->DressDetails.end())
            << "item " << item.second << " is worn in the post";
        EXPECT_EQ(settings->GetInt("WardrobeItemDataPurchased" + std::to_string(item.second)), 1);
    }
    // The background comes from the first story, the one this outfit was made for, although the
    // second had already been opened when the run ended.
    EXPECT_EQ(data->AvatarBackgroundID, static_cast<std::int32_t>(stories.storyLocation.at(0)));
    // The script tapped Tone2.
    EXPECT_EQ(data->AvatarSkinTone, 2);
    EXPECT_EQ(data->gender, 0);
    // Lets go of the settings database before the next game opens it.
    settings.reset();

    // The next run on the device: the bought clothes are owned. (Without a sign-in the run keeps no player
    // record, so the sarcasm question comes again.)
    const Process::Result second = Play(Device(), OpenGame(true) + StartStory + Open("Top", "PURCHASED") +
                                                      Open("Bottom", "PURCHASED") + Open("Shoes", "PURCHASED"));
    ASSERT_EQ(second.status, 0) << second.err;
    const auto owned = e2e::GameRun::Trees(second.out);
    ASSERT_EQ(owned.size(), 3u);
    const std::pair<std::string, std::int32_t> bought[] = {*top, *bottom, *shoes};
    // Tree i belongs to item i, as both follow the order top, bottom, shoes.
    for (std::size_t i = 0; i < 3; ++i) {
        const bool listed = std::any_of(owned[i].begin(), owned[i].end(), [&](const std::string& path) {
            // Only the end of the path is compared, as the tile stands in another tab now. The
            // full "/Items/Item" and the end of the text keep item 1 from matching Item12 or
            // Item21.
            return path.ends_with("/Items/Item" + std::to_string(bought[i].second));
        });
        EXPECT_TRUE(listed) << "item " << bought[i].second << " is among the purchased";
    }
}

}  // namespace
