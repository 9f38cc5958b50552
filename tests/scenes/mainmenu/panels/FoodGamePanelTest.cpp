/*
 * Plays whole meals of the food game and checks what is offered, what can be pressed and what text
 * is stored for the post. A meal starts with a meal time, goes through three courses that are
 * customised topic by topic, and ends at the table, where bites start a delayed finish that stores
 * it. The tests call FoodGameManager directly and read the results from nodes, buttons and
 * FoodGameDataManager. The game pointer is null until Open has run, so Open has to come before any
 * use of it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TestEngine.h"
#include "core/save/PlayerRecord.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/food/FoodGameDataManager.h"
#include "minigames/food/FoodGameManager.h"
#include "platform/settings/Settings.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/records/FoodPostData.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {
namespace {

using Food = FoodScriptableObject;
const std::string Panel = "MainMenu/FoodGamePanel/";
const std::string Content = Panel + "Content/";

// The food game of the running main menu, driven through the calls its controls make.
class FoodGamePanelTest : public testsupport::GameTest {
protected:
    FoodGamePanelTest() {
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
    }

    void Open(bool tutorials) {
        // The setting is the reverse of the argument and is written before the panel is shown, so
        // it is already in force when the game comes up.
        platform::Settings::Current().SetInt("isTutorialPaused", tutorials ? 0 : 1);
        VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::FoodGamePanel, true);
        Frames(2);
        game = testsupport::NodeAt(*engine, "MainMenu/FoodGamePanel").GetComponent<FoodGameManager>();
    }
    bool Interactable(const std::string& path) { return At(path).GetComponent<engine::Button>()->Interactable(); }
    // A food's id doubles as its index in AllFoods, so only ids from the catalogue may be passed.
    const Food::Item& Item(int id) { return GameDataAssets::Food().catalogue.AllFoods[static_cast<std::size_t>(id)]; }

    // Picks the offered food of kind `kind` and fills every topic with option 0 (repeats where allowed, else
    // the first options in turn).
    void TakeCourse() {
        // Takes the first food on offer. Its place among the offered is not its id, so the id is
        // read back from the game.
        game->FoodItemSelected(0);
        const Food::Item& food = Item(game->FoodID());
        for (const auto& topic : food.Food_Components) {
            // Runs only for topics that take more than one option. With MaxSelect 3 a custom food
            // gets options 0, 1, 2 and another food 0, 0, 0; a single-choice topic skips the loop
            // and keeps the option in front.
            for (int k = 0; k < topic.MaxSelect && topic.MaxSelect > 1; ++k) {
                game->SelectFoodOption(food.isCustom ? k : 0);
                game->AddBtnPress();
            }
            // A failed assertion returns from this helper only, and the calling test runs on.
            ASSERT_TRUE(Interactable(Content + "Customise/ContinueBtn")) << food.FoodName;
            game->PressContinue();
        }
        // A food without topics never enters the loop, so its one Continue is pressed here.
        if (food.Food_Components.empty()) game->PressContinue();
    }
    std::vector<Food::Type> KindsOf(const std::vector<int>& ids) {
        std::vector<Food::Type> kinds;
        for (int id : ids) kinds.push_back(Item(id).FoodType);
        return kinds;
    }

    // The labels of the reminder shown last; none when none is shown.
    std::vector<std::string> ReminderLabels() {
        const auto& popups = platform::Views::Current().Popups();
        // Searches from the newest record back and passes over reminders that have been closed, so
        // an old record cannot pass for a reminder on screen.
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            if ((*it)->templateName == "WarningMessagePopUp" && (*it)->shown && (*it)->instance &&
                (*it)->instance->IsVisible()) {
                return (*it)->labels;
            }
        }
        return {};
    }

    FoodGameManager* game = nullptr;
};

TEST_F(FoodGamePanelTest, LaterCoursesGoByTheMealTimeWhateverTheirFlags) {
    // Each row names a meal time with the heading and food kind of its second and third course.
    // The first course is an appetizer in all three.
    const struct {
        int time;
        const char* second;
        Food::Type secondKind;
        const char* third;
        Food::Type thirdKind;
    } cases[] = {{2, "Select Main Food", Food::Type::Main, "Select Dessert", Food::Type::Dessert},
                 {5, "Select Fruit", Food::Type::Fruit, "Select Drink", Food::Type::Drink},
                 {1, "Select Dessert", Food::Type::Dessert, "Select Drink", Food::Type::Drink}};
    Open(false);
    for (const auto& c : cases) {
        // Abandons the meal of the round before, so each case begins with a first course again.
        game->BackToTimeSelectionPanel();
        game->SelectedTime(c.time);
        EXPECT_EQ(TextAt(Content + "Offer/Heading"), "Select Appetizer");
        // Only the first course is held against the meal time's flag; the later ones are checked
        // by kind alone.
        for (int id : game->Candidates()) EXPECT_TRUE(Item(id).ServedAt(c.time));
        EXPECT_EQ(game->Offered().size(), 3u);
        TakeCourse();
        EXPECT_EQ(TextAt(Content + "Offer/Heading"), c.second);
        // The expected list is built to the candidates' own length, so the comparison asks that
        // each of them is of the one kind, however many there are.
        EXPECT_EQ(KindsOf(game->Candidates()), std::vector<Food::Type>(game->Candidates().size(), c.secondKind));
        TakeCourse();
        EXPECT_EQ(TextAt(Content + "Offer/Heading"), c.third);
        EXPECT_EQ(KindsOf(game->Candidates()), std::vector<Food::Type>(game->Candidates().size(), c.thirdKind));
    }
}

TEST_F(FoodGamePanelTest, TheTutorialMealIsCustomisedEatenAndStored) {
    Open(true);
    game->StartTutorialMeal();
    // The ids checked on the way, 8, 7 and 26, are the tutorial's courses. The option numbers that
    // follow each check are meant for that food.
    ASSERT_EQ(game->FoodID(), 8);
    // A multi-select topic of a custom food: an option once, in the order added; Continue only when full.
    game->SelectFoodOption(2);
    game->AddBtnPress();
    game->SelectFoodOption(2);
    EXPECT_FALSE(Interactable(Content + "Customise/Actions/addButton")) << "an option chosen already";
    game->SelectFoodOption(0);
    game->AddBtnPress();
    EXPECT_FALSE(Interactable(Content + "Customise/ContinueBtn"));
    EXPECT_EQ(TextAt(Content + "Customise/Counter"), "2/3");
    game->SelectFoodOption(1);
    game->AddBtnPress();
    EXPECT_TRUE(Interactable(Content + "Customise/ContinueBtn"));
    game->PressContinue();
    // A single choice is the option last in front.
    game->SelectFoodOption(0);
    game->SelectFoodOption(2);
    game->PressContinue();

    ASSERT_EQ(game->FoodID(), 7);  // the burger: repeats allowed, the top bun once the stack is full
    // The food's node is the first child under Food, and Top_ChildCount is the index of the top
    // bun among that node's own children.
    engine::Node& burger = *At(Content + "Customise/Food").Child(0);
    const Food::Item& item = Item(7);
    engine::Node& top = *burger.Child(static_cast<std::size_t>(item.Top_ChildCount));
    for (int k = 0; k < 3; ++k) {
        game->SelectFoodOption(1);
        game->AddBtnPress();
    }
    EXPECT_TRUE(top.ActiveSelf());
    // Emptying the stack takes the top bun away again, so the three options have to be added a
    // second time before Continue.
    game->RemoveAllPress();
    EXPECT_FALSE(top.ActiveSelf());
    for (int k = 0; k < 3; ++k) {
        game->SelectFoodOption(1);
        game->AddBtnPress();
    }
    game->PressContinue();
    game->PressContinue();  // the sauce: option 1 in front
    ASSERT_EQ(game->FoodID(), 26);
    // The first topic is left as it stands and is stored below as childIds [1], the option in
    // front.
    game->PressContinue();
    game->SelectFoodOption(0);
    game->AddBtnPress();
    game->SelectFoodOption(2);
    game->AddBtnPress();
    game->PressContinue();
    // Courses count from 1, so 4 means that all three are done and the table is showing.
    ASSERT_EQ(game->FoodNumber(), 4);
    ASSERT_TRUE(At(Content + "Table").ActiveInHierarchy());
    engine::Node& thirdPlate = At(Content + "Table/Board/Seat2/Plate/PlateImage");
    EXPECT_FALSE(thirdPlate.ActiveSelf()) << "a drink stands on no plate";

    // The photo keeps the finish button off for 3.8 s.
    Seconds(3.6);
    EXPECT_FALSE(Interactable(Content + "Table/EatingFinishBtn"));
    // Brings the wait to 4.0 s, just past the 3.8 s.
    Seconds(0.4);
    EXPECT_TRUE(Interactable(Content + "Table/EatingFinishBtn"));
    auto& plate0 = *At(Content + "Table/Board/Seat0/Touch_Food1").GetComponent<EatingAnimationManager>();
    auto& drink = *At(Content + "Table/Board/Seat2/Touch_Drink").GetComponent<EatingAnimationManager>();
    plate0.FoodBite();
    plate0.FoodBite();
    // ClickCount is not simply the number of bites: two bites leave a plate at 3, while the drink
    // stays at 1.
    EXPECT_EQ(plate0.ClickCount, 3);
    At(Content + "Table/Board/Seat1/Touch_Food2").GetComponent<EatingAnimationManager>()->FoodBite();
    drink.FoodBite();
    drink.FoodBite();
    EXPECT_EQ(drink.ClickCount, 1) << "a drink is sipped once";
    // Ends 1.5 s after the last bite, before the finish is due; the 0.7 s further down makes it
    // 2.2 s.
    Seconds(1.5);
    EXPECT_EQ(FoodGameDataManager::StoredPostData(), "") << "stored 2 s after the last bite";
    Seconds(0.7);
    // Compared as plain text, so the order of keys counts too. The first childIds, [2,0,1], keep
    // the order in which the options were added, and [1,1,1] holds the burger's repeats without
    // the stack that was removed.
    EXPECT_EQ(FoodGameDataManager::StoredPostData(),
              R"({"selectedFoods":[{"id":8,"toppings":[{"toppingId":1,"childIds":[2,0,1]},{"toppingId":2,"childIds":[2]}]},)"
              R"({"id":7,"toppings":[{"toppingId":1,"childIds":[1,1,1]},{"toppingId":3,"childIds":[1]}]},)"
              R"({"id":26,"toppings":[{"toppingId":0,"childIds":[1]},{"toppingId":1,"childIds":[0,2]}]}],"foodTime":0})");
    // The table has been made ready for the next meal by now: the counts are back at 0 and the
    // third plate is on again.
    EXPECT_EQ(plate0.ClickCount, 0);
    EXPECT_EQ(drink.ClickCount, 0);
    EXPECT_TRUE(thirdPlate.ActiveSelf()) << "the next meal's third course may need its plate";
    EXPECT_TRUE(platform::Views::Current().IsVisible("MainMenu", "UploadImagePanel"));
}

TEST_F(FoodGamePanelTest, AFruitHasNoToppingsAndTheFinishIsStoredOnce) {
    Open(false);
    game->SelectedTime(5);
    TakeCourse();
    TakeCourse();  // a fruit: Continue at once
    TakeCourse();
    ASSERT_EQ(game->FoodNumber(), 4);
    Seconds(4.0);
    // Pressed before any bite, this brings up the reminder instead of finishing.
    game->FinishEating();
    Frames(2);
    EXPECT_EQ(ReminderLabels(), (std::vector<std::string>{"Tap on the food to eat first", "Eat Food"}));
    // Closes the first reminder so that the one looked for after the next press must be a new one.
    EXPECT_TRUE(platform::Views::Current().PressPopupButton("WarningMessagePopUp", 0));
    for (const char* plate : {"Seat0/Touch_Food1", "Seat1/Touch_Food2", "Seat2/Touch_Drink"}) {
        At(Content + "Table/Board/" + plate).GetComponent<EatingAnimationManager>()->FoodBite();
    }
    Seconds(0.5);
    game->FinishEating();  // within the first second: still the reminder
    Frames(2);
    EXPECT_FALSE(ReminderLabels().empty());
    EXPECT_EQ(FoodGameDataManager::StoredPostData(), "");
    // Makes 1.2 s since the bites: past the first second, in which the finish is refused, but
    // before the automatic finish at 2 s.
    Seconds(0.7);
    game->FinishEating();  // meets the pending finish
    const std::string stored = FoodGameDataManager::StoredPostData();
    // Blanking the stored text makes a second store visible. The wait that follows reaches 2.7 s
    // after the bites, beyond the point where the automatic finish was due.
    FoodGameDataManager::StorePostData("");
    Seconds(1.5);
    EXPECT_EQ(FoodGameDataManager::StoredPostData(), "") << "stored once";
    const auto meal = FoodPostData::FromJsonText(stored);
    ASSERT_TRUE(meal) << stored;
    EXPECT_EQ(meal->foodTime, 5);
    // Index 1 is the second course, the fruit. Its toppings must be written as an empty array, not
    // dropped from the text.
    EXPECT_TRUE(meal->selectedFoods[1].toppings.empty());
    EXPECT_NE(stored.find(R"("toppings":[])"), std::string::npos);
}

TEST_F(FoodGamePanelTest, ClosingKeepsTheMealAndBackStartsAfresh) {
    Open(false);
    game->SelectedTime(2);
    game->FoodItemSelected(1);
    // The food and the topic number are noted while the meal is under way, to be compared after
    // closing and reopening.
    const int food = game->FoodID();
    game->PressContinue();
    const int topic = game->TopicNumber();
    game->CloseFoodGamePanel();
    Frames(2);
    EXPECT_TRUE(platform::Views::Current().IsVisible("MainMenu", "UploadPanel"));
    // Reopens the panel without fetching the manager again, so the same object has to carry the
    // meal across the closing.
    VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::FoodGamePanel, true);
    Frames(2);
    EXPECT_EQ(game->FoodID(), food);
    EXPECT_EQ(game->TopicNumber(), topic);
    EXPECT_TRUE(At(Content + "Customise").ActiveInHierarchy());
    game->BackToTimeSelectionPanel();
    EXPECT_EQ(game->FoodNumber(), 1);
    EXPECT_TRUE(At(Content + "MealTimes").ActiveInHierarchy());
}

TEST_F(FoodGamePanelTest, TheTablePhotoShowsTheScreenAsDrawnWhenThePhoneAppeared) {
    auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
    // Taken before the owning pointer is moved into the engine. It refers to the renderer itself,
    // so it stays usable for as long as the engine keeps the renderer.
    engine::Renderer& renderer = *offscreen;
    engine->SetRenderStage(std::move(offscreen));
    Open(false);
    game->SelectedTime(2);
    TakeCourse();
    TakeCourse();
    TakeCourse();
    engine::Node& flash = At(Content + "Table/Board/PhotoAnimation");
    const engine::Image& phone =
        *At(Content + "Table/Board/PhotoAnimation/Phone/Screenshot_image").GetComponent<engine::Image>();
    // Steps one frame at a time so as to stop in the very frame in which the flash comes up; the
    // bound of 200 ends the wait if it never does.
    for (int frame = 0; frame < 200 && !flash.ActiveSelf(); ++frame) Frames(1);
    ASSERT_TRUE(flash.ActiveSelf());
    // Read before another frame is drawn. The phone receives its picture only later, yet that
    // picture must match these pixels.
    const engine::Pixels drawn = renderer.ReadPixels();
    EXPECT_FALSE(phone.Picture());
    Seconds(0.25);
    ASSERT_TRUE(phone.Picture());
    EXPECT_EQ(phone.Picture()->width, 540);
    EXPECT_EQ(phone.Picture()->rgb, drawn.rgb) << "the frame in which the phone came up";
    Seconds(1.2);
    EXPECT_FALSE(flash.ActiveSelf());
}

}  // namespace
}  // namespace vellora
