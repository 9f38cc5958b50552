/*
 * Drives a three-card picture chooser and a tabletop of dishes through their components and checks
 * what ends up on screen: sorting orders, animator states, shown nodes, stored ids and positions.
 * CardsTest makes the cards and their animation component, and ChoicePanelTest adds the choice
 * controller with its title, pages and picture lists on the same root. TableTest stands apart and
 * measures movement against elapsed seconds. The fixtures wire references in their constructors,
 * before a test calls into the components.
 */
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/meme/MemeAssets.h"
#include "platform/contentpacks/LocalContentPacks.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "prototypes/ChoiceSelectionController.h"
#include "prototypes/Selector.h"
#include "prototypes/SelectionPanelAnimationController.h"
#include "prototypes/SelectionPanelController.h"

namespace vellora::testing {
namespace {

using PanelType = VLNavigationSystem::PanelType;
using Animation = SelectionPanelAnimationController;

// Three cards of the choice panel, each with a picture animator, a canvas and a shade animator.
class CardsTest : public testsupport::EngineTest {
protected:
    // The k-th entry of the three lists belongs to card k, so the lists must be filled in step:
    // PanelSelected gets a single index for all of them. The cards are also the first children of
    // root, which ChoicePanelTest relies on when it fetches them by position.
    CardsTest() {
        for (int k = 0; k < 3; ++k) {
            engine::Node& card = root.AddChild("Card" + std::to_string(k));
            auto& picture = card.AddComponent<engine::Animator>();
            for (const char* state : {Animation::PictureOut, Animation::PictureIn}) picture.AddState(state, {});
            canvases[k] = &card.AddComponent<engine::Canvas>();
            auto& shade = card.AddChild("Shade").AddComponent<engine::Animator>();
            for (const char* state : {Animation::IndicatorOut, Animation::IndicatorIn}) shade.AddState(state, {});
            cards.imagePanelAnimatorsForDifferentPanels[PanelType::ChoicePanel].emplace_back(&picture);
            cards.imagePanelOrderForDifferentPanels[PanelType::ChoicePanel].emplace_back(canvases[k]);
            cards.imageIndicatorAnimatorsForDifferentPanels[PanelType::ChoicePanel].emplace_back(&shade);
        }
        Frames(1);
    }

    std::vector<int> Orders() const {
        return {canvases[0]->SortingOrder(), canvases[1]->SortingOrder(), canvases[2]->SortingOrder()};
    }
    std::string States(std::size_t card) const {
        return cards.imagePanelAnimatorsForDifferentPanels.at(PanelType::ChoicePanel)[card]->CurrentState() + "/" +
               cards.imageIndicatorAnimatorsForDifferentPanels.at(PanelType::ChoicePanel)[card]->CurrentState();
    }

    engine::Node& root = TestScene().CreateRoot("ChoicePanel");
    Animation& cards = root.AddComponent<Animation>();
    std::array<engine::Canvas*, 3> canvases{};
};

TEST_F(CardsTest, TheChosenCardComesForwardAndTheOthersStepBackInTheirOrder) {
    struct Case {
        int id;
        std::vector<int> orders;
    };
    // The chosen card gets 600 and the others fall off with distance: for id 2, card 1 beside it
    // gets 550 and card 0 gets 500. For id 1 both neighbours are equally far, and card 0 takes the
    // 550. The cases run on the same cards without a reset, so the result has to depend on the id
    // and not on the earlier choice.
    for (const Case& c : {Case{0, {600, 550, 500}}, Case{1, {550, 600, 500}}, Case{2, {500, 550, 600}}}) {
        cards.PanelSelected(PanelType::ChoicePanel, c.id);
        EXPECT_EQ(Orders(), c.orders) << c.id;
        for (std::size_t k = 0; k < 3; ++k) {
            const bool chosen = static_cast<int>(k) == c.id;
            EXPECT_EQ(States(k), chosen ? "ChoicePanelInAnim/IndicatorOutAnim" : "ChoicePanelOutAnim/IndicatorInAnim")
                << c.id << " card " << k;
        }
    }
}

TEST_F(CardsTest, APanelWithoutShadesIsLoggedAndItsPicturesStillPlay) {
    testsupport::LogCapture log;
    // Erasing the key, rather than emptying its list, leaves the panel without a shade entry. The
    // logged message must not cut the call short: card 2 still plays its picture in and the orders
    // still follow the pattern for id 2.
    cards.imageIndicatorAnimatorsForDifferentPanels.erase(PanelType::ChoicePanel);
    cards.PanelSelected(PanelType::ChoicePanel, 2);
    EXPECT_TRUE(log.Contains("No Image Indicator Animators exist for ChoicePanel panel."));
    EXPECT_EQ(cards.imagePanelAnimatorsForDifferentPanels[PanelType::ChoicePanel][2]->CurrentState(), Animation::PictureIn);
    EXPECT_EQ(Orders(), (std::vector<int>{500, 550, 600}));
}

TEST_F(CardsTest, ThePanelBringsItsCurrentCardForwardEachTimeItOpens) {
    // The panel component is added while root is inactive, so its controller reference is set
    // before the activation that uses it.
    root.SetActive(false);
    auto& panel = root.AddComponent<SelectionPanelController>();
    panel.selectionPanelAnimationController = &cards;
    root.SetActive(true);
    Frames(1);
    EXPECT_EQ(Orders(), (std::vector<int>{550, 600, 500}));
    panel.SetPanel(0);
    root.SetActive(false);
    // Brings card 2 forward without telling the panel, which still holds 0 from SetPanel.
    // Reopening has to put card 0 back in front, and to do so within SetActive, since no frame
    // runs before the check.
    cards.PanelSelected(PanelType::ChoicePanel, 2);
    root.SetActive(true);
    EXPECT_EQ(Orders(), (std::vector<int>{600, 550, 500}));
}

// The choice panel over the shipped meme catalogue and pack, with its cards, kinds and neighbouring panels.
class ChoicePanelTest : public CardsTest {
protected:
    ChoicePanelTest() {
        scope.Use<platform::ContentPacks>(std::make_shared<platform::LocalContentPacks>(DataFolder::Find() / "art" / "packs"));
        choice.memeData = &memes.catalogue;
        choice.selectionPanelAnimationController = &cards;
        choice.titleText = &root.AddChild("Title").AddComponent<engine::Text>();
        // Children 0 to 2 of root are the cards made by CardsTest; the title, added just above,
        // comes after them and does not shift them.
        for (std::size_t k = 0; k < 3; ++k) choice.uploadImages[k].Image = &root.Child(k)->AddComponent<engine::Image>();
        choice.memeGo = &root.AddChild("Meme");
        choice.foodGo = &root.AddChild("Food");
        choice.travelGo = &root.AddChild("Travel");
        for (PanelType panel : {PanelType::ChoicePanel, PanelType::ProfilePanel, PanelType::TopicSelectionPanel}) {
            engine::Node& node = pages.AddChild(std::to_string(static_cast<int>(panel)));
            node.SetActive(panel == PanelType::ProfilePanel);
            choice.panels[panel] = &node;
        }
        // The tests expect meme posts to draw on key 0, food on 1 and travel on 3. The ids are
        // spaced by ten, so a first id of 10, 20 or 30 tells which list was used.
        choice.pictureLists = {{0, {{10, "a.svg"}, {11, "b.svg"}, {12, "c.svg"}}},
                               {1, {{20, "d.svg"}, {21, "e.svg"}, {22, "f.svg"}}},
                               {3, {{30, "g.svg"}, {31, "h.svg"}, {32, "i.svg"}}}};
    }

    bool Shown(PanelType panel) { return choice.panels[panel]->ActiveSelf(); }
    // Joins the names of the kinds that are shown: none gives an empty string, and two at once,
    // say "MemeFood", would fail a comparison with a single name.
    std::string KindShown() {
        std::string shown;
        for (auto* kind : {choice.memeGo.Get(), choice.foodGo.Get(), choice.travelGo.Get()}) {
            if (kind->ActiveSelf()) shown += kind->Name();
        }
        return shown;
    }
    platform::SettingsStore& Store() { return *store; }

    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    MemeAssets memes = MemeAssets::Load(DataFolder::Find());
    engine::Node& pages = TestScene().CreateRoot("Pages");
    ChoiceSelectionController& choice = root.AddComponent<ChoiceSelectionController>();
};

TEST_F(ChoicePanelTest, APostKindOffersItsPicturesUnderItsTitleWithCardOneChosen) {
    struct Case {
        RewardType type;
        std::string title, kind;
        int firstId;
    };
    for (const Case& c : {Case{RewardType::MemeV2, "Select Meme\nPicture", "Meme", 10},
                          Case{RewardType::FoodV0, "Select Food\nPicture", "Food", 20},
                          Case{RewardType::TravelV4, "Select Travel\nPicture", "Travel", 30}}) {
        // The case before hid the profile page and left card 1 chosen. Both are set to something
        // else here, otherwise the checks on them would hold without SetupChoice doing anything.
        choice.panels[PanelType::ProfilePanel]->SetActive(true);
        choice._currentChoiceId = 0;
        choice.SetupChoice(c.type);
        EXPECT_EQ(choice.titleText->GetText(), c.title);
        EXPECT_EQ(KindShown(), c.kind);
        EXPECT_EQ(choice.uploadImages[0].Id, c.firstId);
        EXPECT_EQ(choice.uploadImages[2].Id, c.firstId + 2);
        EXPECT_TRUE(Shown(PanelType::ChoicePanel));
        EXPECT_FALSE(Shown(PanelType::ProfilePanel));
        EXPECT_EQ(choice._currentChoiceId, 1);
        EXPECT_EQ(Orders(), (std::vector<int>{550, 600, 500}));
    }
}

TEST_F(ChoicePanelTest, ADressUpPostIsLoggedAndShowsNoKind) {
    testsupport::LogCapture log;
    choice.SetupChoice(RewardType::DressupV1);
    EXPECT_TRUE(log.Contains("Reward Type Cannot be Selfie for Choice Display"));
    EXPECT_EQ(KindShown(), "");
    EXPECT_EQ(choice.uploadImages[0].Image->ArtFile(), "");
}

TEST_F(ChoicePanelTest, AMissingStepIsRefusedNamingTheType) {
    // The inner catch checks the message and throws the same exception on, so that EXPECT_THROW
    // can check its type; without the rethrow it would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                choice.SetupChoicePanel(std::nullopt);
            } catch (const std::out_of_range& fault) {
                EXPECT_STREQ(fault.what(), "type");
                throw;
            }
        },
        std::out_of_range);
    EXPECT_FALSE(Shown(PanelType::ChoicePanel));
}

TEST_F(ChoicePanelTest, ConfirmingWithNoStepKeptIsLoggedAndANoneChoiceDoesNothing) {
    testsupport::LogCapture log;
    choice.SetupChoice(RewardType::FoodV0);  // keeps a post kind, not a meme step
    choice.UploadButtonClicked();
    EXPECT_TRUE(log.Contains("Reward Type is Set to Null"));
    choice.SetupChoicePanel(ChoiceSelectionController::ChoicePanelType::memeTemplateSelection);
    // With -1 the click must leave the step as it is, which the unchanged title shows. Index 3 is
    // one past cards 0 to 2 and is logged. The check on the key at the end covers both clicks:
    // neither may store a template.
    choice._currentChoiceId = -1;
    choice.UploadButtonClicked();
    EXPECT_EQ(choice.titleText->GetText(), "Select Meme\nTemplate");
    choice._currentChoiceId = 3;  // past the last card
    choice.UploadButtonClicked();
    EXPECT_TRUE(log.Contains("No choice 3 on the choice panel"));
    EXPECT_FALSE(Store().HasKey(MemeExcelDataContainer::TemplateKey));
}

TEST_F(ChoicePanelTest, TheTemplateLeadsToItsMemesAndTheMemeToTheTopics) {
    choice.SetupChoicePanel(ChoiceSelectionController::ChoicePanelType::memeTemplateSelection);
    EXPECT_EQ(choice.titleText->GetText(), "Select Meme\nTemplate");
    EXPECT_EQ(KindShown(), "Meme");
    ASSERT_TRUE(FramesUntil([&] { return !choice.uploadImages[2].Image->ArtFile().empty(); }));
    choice.ChoiceObjectClickedForChoicePanel(2);
    // Read before confirming, because the click moves the same three cards on to the memes.
    const int chosenTemplate = choice.uploadImages[2].Id;
    choice.UploadButtonClicked();
    EXPECT_EQ(Store().GetInt(MemeExcelDataContainer::TemplateKey, -1), chosenTemplate);
    EXPECT_EQ(choice.titleText->GetText(), "Select Meme\nPicture");
    EXPECT_EQ(choice._currentChoiceId, 1);
    EXPECT_FALSE(Shown(PanelType::TopicSelectionPanel));
    // Confirming the template put the choice back on card 1, so the second click takes the meme on
    // that card without another selection, and it is this click that opens the topics.
    const int chosenMeme = choice.uploadImages[1].Id;
    choice.UploadButtonClicked();
    EXPECT_EQ(Store().GetInt(MemeExcelDataContainer::MemeKey, -1), chosenMeme);
    EXPECT_TRUE(Shown(PanelType::TopicSelectionPanel));
}

// Four dishes 590 units apart, the first two of them foods; a table mat that is not a food.
class TableTest : public testsupport::EngineTest {
protected:
    TableTest() {
        mat = &table.AddChild("Mat");
        for (int d = 0; d < 5; ++d) {
            engine::Node& dish = table.AddChild("Dish" + std::to_string(d));
            dish.Rect().anchoredPosition = {590.0f * static_cast<float>(d), 0.0f};
            selector.Dishes.emplace_back(&dish);
            if (d < 2) selector.foods.emplace_back(&dish.AddChild("Food"));
        }
        Frames(1);
    }
    float DishX(std::size_t d) const { return selector.Dishes[d]->Rect().anchoredPosition.x; }
    engine::Node& Food(std::size_t f) const { return *selector.foods[f]; }

    engine::Node& table = TestScene().CreateRoot("Table");
    Selector& selector = table.AddComponent<Selector>();
    engine::Node* mat = nullptr;
};

TEST_F(TableTest, ATapOnNothingOrOnWhatIsNoFoodDoesNothing) {
    // The cast gives the list one element type, which a bare nullptr would prevent. Dish 3 is on
    // the table but has no food on it.
    for (engine::Node* hit : {static_cast<engine::Node*>(nullptr), mat, selector.Dishes[3].Get()}) {
        selector.Tapped(hit);
    }
    // Longer than the 1.85 s in which the next test sees a tap run its course, so a slide started
    // by mistake would show in the positions.
    Seconds(2.5);
    EXPECT_EQ(DishX(0), 0.0f);
    EXPECT_EQ(DishX(3), 1770.0f);
}

TEST_F(TableTest, ATappedFoodShrinksJumpsBackAndTheFirstFourDishesSlideOn) {
    // The waits add up: at 0.3 s the food is at half size, at 0.45 s in mid-jump, at 0.65 s landed
    // at full size with dish 0 still in place, and at 1.85 s the slide is over.
    selector.Tapped(&Food(1));
    Seconds(0.3);
    EXPECT_NEAR(Food(1).Rect().localScale.x, 0.5f, 1e-4f);
    Seconds(0.15);  // half way through the jump: lifted
    EXPECT_GT(Food(1).Rect().anchoredPosition.y, 20.0f);
    Seconds(0.2);
    EXPECT_NEAR(Food(1).Rect().anchoredPosition.y, 20.0f, 1e-3f);  // 0.2 m up
    EXPECT_NEAR(Food(1).Rect().localScale.x, 1.0f, 1e-4f);
    EXPECT_EQ(DishX(0), 0.0f);
    Seconds(1.2);
    for (std::size_t d = 0; d < 4; ++d) EXPECT_NEAR(DishX(d), 590.0f * static_cast<float>(d) - 590.0f, 1e-2f) << d;
    EXPECT_EQ(DishX(4), 2360.0f);
    // Dish 0 goes from -590 to 1770, the place dish 3 slid out of, and so joins the end of the row
    // of four.
    selector.ResetTable();
    EXPECT_NEAR(DishX(0), 1770.0f, 1e-2f);
    EXPECT_EQ(DishX(4), 2360.0f);
}

}  // namespace
}  // namespace vellora::testing
