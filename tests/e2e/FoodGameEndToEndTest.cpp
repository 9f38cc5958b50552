/*
 * Plays the food game through the real main menu in one process: it picks lunch, builds three
 * courses, eats them and uploads the captioned result. Each step is a short script for the
 * headless driver, and the checks between the steps read the live nodes, popups and stored records
 * directly. The meal is stored once it is eaten, and the same text must later turn up inside the
 * queued post. The clock is set before the panel opens, since the meal times on offer depend on
 * it.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "minigames/food/FoodGameDataManager.h"
#include "platform/settings/Settings.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/FoodPostData.h"
#include "social/drawer/MenuWithFriends.h"
#include "vellora/HeadlessDriver.h"

namespace vellora {
namespace {

// Seconds in twelve hours, 12 * 3600 = 43200, given to the device clock as its offset. The test
// needs lunch among the meal times on offer.
constexpr std::int64_t Noon = 12 * 3600;

// A lunch from the food button to the queued food post: the real main menu on the real local services, the
// player's part played by the headless driver, past the guided tutorials.
class FoodGameEndToEndTest : public testsupport::MenuWithFriends {
protected:
    FoodGameEndToEndTest() {
        auto renderer = engine::Renderer::CreateOffscreen(540, 960);
        // Taken before the move below: the engine then owns the renderer, and `shown` only points
        // to it for the driver.
        shown = renderer.get();
        engine->SetRenderStage(std::move(renderer));
        platform::Settings::Current().SetInt("isTutorialPaused", 1);
        clock->SetOffsetSeconds(Noon);
    }

    // Runs `script` to its end and returns the driver's status, 0 when every step worked. Each
    // call makes a new driver on the same engine, so the game goes on from where the last script
    // left it, while `out` and `err` gather the output of the whole test.
    int Play(const std::string& script) {
        std::istringstream in(script);
        return HeadlessDriver(*engine, *shown, *clock, out, err).Run(in);
    }
    bool Interactable(const std::string& path) {
        engine::Node& node = At(path);
        // A hidden node answers false before its button is looked up; an active one must carry a
        // Button.
        return node.ActiveInHierarchy() && node.GetComponent<engine::Button>()->Interactable();
    }
    // Every topic of the course: the next option, added while the topic takes more, until Continue takes a tap.
    void BuildCourse() {
        // A step either taps Continue or moves on by one option. The limit of 40 turns a course
        // that never completes into a failure instead of an endless loop.
        for (int step = 0; step < 40; ++step) {
            if (Interactable(Customise + "ContinueBtn")) {
                ASSERT_EQ(Play("tap " + Customise + "ContinueBtn\nwait 0.2\n"), 0) << err.str();
                // Continue leads to the next topic, or, after the last one, hides the customising
                // view, which ends the course.
                if (!At(Customise).ActiveInHierarchy()) return;
                continue;
            }
            ASSERT_EQ(Play("tap " + Customise + "Scroll/Next\nwait 0.5\n"), 0) << err.str();
            // The add button is tried after each move and skipped when it takes no tap, for
            // example on an option that cannot be added.
            if (Interactable(Customise + "Actions/addButton")) {
                ASSERT_EQ(Play("tap " + Customise + "Actions/addButton\n"), 0) << err.str();
            }
        }
        FAIL() << "the course did not finish";
    }

    const std::string Game = "MainMenu/FoodGamePanel/Content/";
    const std::string Customise = Game + "Customise/";
    const std::string Compose = "MainMenu/UploadImagePanel/";
    engine::Renderer* shown = nullptr;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FoodGameEndToEndTest, ALunchIsBuiltEatenCaptionedAndQueued) {
    ASSERT_EQ(Play("tap MainMenu/BottomPanel/UploadButton\nwait 0.5\n"
                   "tap MainMenu/UploadPanel/Content/Games/Food\nwait 0.5\n"),
              0)
        << err.str();
    // Noon offers breakfast, brunch and lunch.
    for (const char* time : {"Breakfast", "Brunch", "Lunch"}) EXPECT_TRUE(At(Game + "MealTimes/" + time).ActiveInHierarchy());
    for (const char* time : {"Linner", "Dinner", "Supper"}) EXPECT_FALSE(At(Game + "MealTimes/" + time).ActiveInHierarchy());

    // The courses in the order the game offers them. After each BuildCourse the next heading must
    // show, and after the dessert the table.
    const std::vector<std::string> headings{"Select Appetizer", "Select Main Food", "Select Dessert"};
    ASSERT_EQ(Play("tap " + Game + "MealTimes/Lunch\nwait 0.2\n"), 0) << err.str();
    for (const std::string& heading : headings) {
        ASSERT_EQ(Play("expect-text " + Game + "Offer/Heading " + heading + "\ntap " + Game + "Offer/Foodbtn0\nwait 0.2\n"), 0)
            << err.str();
        BuildCourse();
    }
    ASSERT_TRUE(At(Game + "Table").ActiveInHierarchy());
    ASSERT_EQ(Play("wait 4\nscreenshot " + (std::filesystem::temp_directory_path() / "food-table.png").string() + "\n"
                   "tap " + Game + "Table/EatingFinishBtn\nwait 0.2\n"),
              0)
        << err.str();
    // Asking to finish with the food still untouched brings up a reminder instead of the compose
    // panel, and no meal is stored yet.
    EXPECT_FALSE(Visible("UploadImagePanel"));
    EXPECT_TRUE(platform::Views::Current().PressPopupButton("WarningMessagePopUp", 0)) << "the reminder shows";
    EXPECT_EQ(FoodGameDataManager::StoredPostData(), "");

    // One touch for each of the three seats. The finish button is not tapped again: the wait alone
    // has to lead to the stored meal and the compose panel.
    ASSERT_EQ(Play("wait 0.5\ntap " + Game + "Table/Board/Seat0/Touch_Food1\n"
                   "tap " + Game + "Table/Board/Seat1/Touch_Food2\n"
                   "tap " + Game + "Table/Board/Seat2/Touch_Drink\n"
                   "wait 2.5\n"),
              0)
        << err.str();
    const std::string stored = FoodGameDataManager::StoredPostData();
    const auto meal = FoodPostData::FromJsonText(stored);
    ASSERT_TRUE(meal) << stored;
    // Lunch is the third of the meal times, counted from 0: breakfast 0, brunch 1, lunch 2.
    EXPECT_EQ(meal->foodTime, 2);
    EXPECT_TRUE(Visible("UploadImagePanel"));

    ASSERT_EQ(Play("tap " + Compose + "Content/CaptionButton\nwait 0.5\n"), 0) << err.str();
    const std::string drawer = Drawer;
    for (int i = 0; i < 4; ++i) {
        const std::string caption = TextAt(drawer + "CommentPanel/Options/Option" + std::to_string(i) + "/Label");
        EXPECT_FALSE(caption.empty());
        EXPECT_EQ(caption.find('('), std::string::npos) << caption;
    }
    ASSERT_EQ(Play("tap " + drawer + "CommentPanel/Options/Option0\n"
                   "tap " + drawer + "CommentPanel/TopFields/CompleteButton\nwait 0.5\n"
                   "tap " + Compose + "Content/UploadButton\nwait 0.5\n"),
              0)
        << err.str();
    const auto post = PostQueueManager::Instance().Slot(0).PostData();
    ASSERT_TRUE(post) << post.Error();
    EXPECT_EQ(post->type, UserPostType::food);
    // The meal has to pass through captioning and upload unchanged, so it is compared with the
    // exact text stored after eating.
    EXPECT_EQ(post->postData, stored);
    EXPECT_EQ(post->comments.size(), 4u);
}

}  // namespace
}  // namespace vellora
