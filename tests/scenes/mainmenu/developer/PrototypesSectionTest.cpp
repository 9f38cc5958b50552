/*
 * Opens the prototype pages from their list and plays each one through by taps, with enough
 * simulated time after a tap for animations and page changes. The list sits in a column in the
 * middle of a test screen, while the pages open on a layer over the whole of it. The small helpers
 * look nodes up below that screen: Node insists that the node exists, Shown also accepts a missing
 * one. Every test starts with a page opened from the list, because the page content is looked up
 * under the open page.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/developer/PrototypesSectionBuilder.h"

namespace vellora::testing {
namespace {

// The section built on a column of a test screen, as the developer panel holds it; the pages open over the
// screen.
class PrototypesSectionTest : public testsupport::GameTest {
protected:
    // The member `screen` is already set when this body runs, because member initialisers come
    // first. The builder gets the section for the list and the screen for the pages, which is why
    // the two are separate nodes.
    PrototypesSectionTest() {
        screen.Rect().Stretch();
        engine::Node& column = UiFactory::Pinned(screen, "Column", {0.5f, 0.5f}, {500.0f, 600.0f});
        engine::Node& section = column.AddChild("Prototypes");
        UiFactory::Column(section, Theme::Current().spacing.small);
        PrototypesSectionBuilder::Build(section, screen);
        Frames(2);
    }

    engine::Node& Node(const std::string& path) {
        engine::Node* node = screen.Find(path);
        // Throwing ends the test with the path in the message, where using a null node would crash
        // the whole run.
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }
    // False both for a hidden node and for one that doesn't exist, so a test needn't know whether
    // a page is switched off or removed.
    bool Shown(const std::string& path) {
        engine::Node* node = screen.Find(path);
        return node && node->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) { return Node(path).GetComponent<engine::Text>()->GetText(); }
    // Taps the node at `path` under the open page's content.
    void TapOnPage(const std::string& path, double settle = 0.2) {
        engine::Node& node = Node(Content + path);
        // Checks that a finger could reach the node before sending the tap, which TapNode alone
        // wouldn't show. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(engine::Input::TakesTap(node)) << path;
        engine::Input::TapNode(node);
        Seconds(settle);
    }
    void Open(const std::string& entry) {
        engine::Input::TapNode(Node("Column/Prototypes/" + entry));
        Seconds(0.2);
    }

    // A plain character pointer, so it has to be wrapped in std::string before a literal can be
    // added to it.
    static constexpr const char* Content = "PrototypePage/Page/Content/";
    engine::Node& screen = testsupport::LoadTestScene(*engine).CreateRoot("Screen");
};

TEST_F(PrototypesSectionTest, EachEntryOpensItsPageOverTheListAndTheCloseButtonClosesIt) {
    // The first pair spells out its type so that the compiler can work out the type of the list;
    // the bare braces after it follow suit.
    for (auto [entry, title] : {std::pair{"MealTimes", "Meal Times"}, {"Eating", "Eating"}, {"ChoicePanel", "Choice Panel"},
                                {"DishTable", "Dish Table"}, {"OldTravel", "Old Travel"}}) {
        Open(entry);
        EXPECT_EQ(Text("PrototypePage/Page/Header/Title"), title);
        // An open page must shield the list below it. It also means that a page has to be closed
        // before the next round can open another entry.
        EXPECT_FALSE(engine::Input::TakesTap(Node(std::string("Column/Prototypes/") + entry))) << "covered by the page";
        engine::Input::TapNode(Node("PrototypePage/Page/Header/CloseButton"));
        Frames(2);
        EXPECT_FALSE(Shown("PrototypePage")) << entry;
    }
}

TEST_F(PrototypesSectionTest, AMealTimeListsItsCoursesAndCaptionAndAgainAddsToThem) {
    Open("MealTimes");
    TapOnPage("MealTimes/Breakfast");
    EXPECT_FALSE(Shown(std::string(Content) + "MealTimes"));
    EXPECT_EQ(Text(std::string(Content) + "Courses/Drinks"), "Drinks: Coffee, Orange Juice");
    EXPECT_EQ(Text(std::string(Content) + "Courses/Desserts"), "Desserts: Donut, Strawberries");
    // Only checked for being filled in, so the wording of the caption is free to vary.
    EXPECT_FALSE(Text(std::string(Content) + "Courses/Caption").empty());
    TapOnPage("Courses/Again");
    TapOnPage("MealTimes/Breakfast");
    // The courses pile up across visits: a second breakfast appends its two drinks to the first
    // two, and repeats are kept.
    EXPECT_EQ(Text(std::string(Content) + "Courses/Drinks"), "Drinks: Coffee, Orange Juice, Coffee, Orange Juice");
}

TEST_F(PrototypesSectionTest, TheFoodGoesInThreeBitesThePlateJumpsAndTheGlassEmptiesInThreeSips) {
    Open("Eating");
    const std::string food = "Table/Plate/Food";
    // Three taps empty the plate, with 0.6 seconds after each instead of the usual 0.2, so one
    // bite can play out before the next begins.
    for (int bite = 0; bite < 3; ++bite) TapOnPage(food, 0.6);
    EXPECT_EQ(Text(std::string(Content) + "Status"), "Food finished");
    EXPECT_FALSE(Shown(std::string(Content) + food + "/Crumbs"));
    Seconds(2.0);  // up and bounced back
    // An exact comparison: the plate must land precisely on its starting point, with no remainder
    // left by the bounce.
    EXPECT_EQ(Node(std::string(Content) + "Table/Plate").Rect().anchoredPosition, (engine::Vector2{}));
    for (int sip = 0; sip < 3; ++sip) TapOnPage("Table/Glass", 0.6);
    EXPECT_EQ(Text(std::string(Content) + "Status"), "Drink finished");
    EXPECT_TRUE(Shown(std::string(Content) + "Table/Glass/Empty"));
}

TEST_F(PrototypesSectionTest, TheMemeStepsOfferCardsAndLeadToTheTopics) {
    Open("ChoicePanel");
    TapOnPage("Start/Memes");
    EXPECT_EQ(Text(std::string(Content) + "Title"), "Select Meme\nTemplate");
    const std::string cards = std::string(Content) + "ChoicePanel/Cards/";
    EXPECT_EQ(Node(cards + "Card1").GetComponent<engine::Animator>()->CurrentState(), "ChoicePanelInAnim");
    // The middle card starts in front with order 600. Tapping another card hands that order over,
    // and a card that isn't chosen has 500, as checked further down.
    EXPECT_EQ(Node(cards + "Card1").GetComponent<engine::Canvas>()->SortingOrder(), 600);
    // The pictures are checked only after this wait, while the entry animation is checked before
    // it.
    Seconds(0.5);
    EXPECT_FALSE(Node(cards + "Card2/Picture").GetComponent<engine::Image>()->ArtFile().empty());
    TapOnPage("ChoicePanel/Cards/Card2");
    EXPECT_EQ(Node(cards + "Card2").GetComponent<engine::Canvas>()->SortingOrder(), 600);
    EXPECT_EQ(Node(cards + "Card0").GetComponent<engine::Canvas>()->SortingOrder(), 500);
    // The same button serves both steps: the first press goes from template to picture, the second
    // from picture to the topics.
    TapOnPage("ChoicePanel/Upload");
    EXPECT_EQ(Text(std::string(Content) + "Title"), "Select Meme\nPicture");
    TapOnPage("ChoicePanel/Upload");
    EXPECT_TRUE(Shown(std::string(Content) + "Topics"));
}

TEST_F(PrototypesSectionTest, ATappedFoodBouncesAndTheTableSlidesToTheNextDish) {
    Open("DishTable");
    const std::string table = std::string(Content) + "Table/";
    // Tapped directly because this step needs its own wait: the 2.2 seconds cover both the bounce
    // of the food and the slide that brings the next dish to x = 0.
    engine::Input::TapNode(Node(table + "Dish0/Food"));
    Seconds(2.2);
    EXPECT_NEAR(Node(table + "Dish1").Rect().anchoredPosition.x, 0.0f, 0.01f);
    TapOnPage("Reset");
    // Reset has put the dish back at 2360 by the end of the usual 0.2 seconds, so it doesn't wait
    // out a slide as long as the one above.
    EXPECT_NEAR(Node(table + "Dish1").Rect().anchoredPosition.x, 2360.0f, 0.01f);
}

TEST_F(PrototypesSectionTest, TheOldTravelFlowGoesFromTheMapToThePhotosOfTheChosenCountry) {
    Open("OldTravel");
    Seconds(1.0);
    EXPECT_FALSE(Node(std::string(Content) + "MapView/Countries/Country1").GetComponent<engine::Image>()->ArtFile().empty());
    TapOnPage("MapView/Countries/Country1");
    // The button must be showing before it is tapped, as the journey can only start from a chosen
    // country.
    ASSERT_TRUE(Shown(std::string(Content) + "MapView/Go"));
    TapOnPage("MapView/Go");
    EXPECT_TRUE(Shown(std::string(Content) + "Journey"));
    // The journey ends by itself: no tap is sent in these eight seconds, and the photos take its
    // place.
    Seconds(8.0);
    EXPECT_TRUE(Shown(std::string(Content) + "Photos"));
    const std::string photo = Node(std::string(Content) + "Photos/Photo0").GetComponent<engine::Image>()->ArtFile();
    EXPECT_NE(photo.find("places"), std::string::npos) << photo;
}

}  // namespace
}  // namespace vellora::testing
