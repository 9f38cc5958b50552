/*
 * Tests two ways of asking for a rating: the rate button of the settings, which only reports the
 * answer as an event, and the RatingSystem prompt, where the answer also has an effect, such as
 * switching off further requests, opening the store page or opening the feedback form. A test
 * scripts the answer, makes the request and then runs a few frames, because the answer arrives
 * later than the request. The local dialog and browser record what was asked of them, and
 * TakeEvents hands over the analytics events sent since it was last called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "platform/mobile/LocalBrowser.h"
#include "platform/mobile/LocalRatingDialog.h"
#include "shell/ShellServicesFixture.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/settings/RatingSettingsManager.h"
#include "shell/settings/RatingSystem.h"
#include "shell/settings/VLSettingsManager.h"

namespace vellora {
namespace {

using E = ANALYTICS_EVENTS;
using platform::RatingAnswer;

// The address expected when the configuration names no package id.
constexpr const char* StorePage = "market://details?id=com.corvanta.vellora";

class RatingTest : public testing::ShellServicesTest {
protected:
    RatingTest() {
        engine::Node& menu = TestScene().CreateRoot("Menu");
        navigation = &menu.AddComponent<VLNavigationSystem>();
        settings = &menu.AddComponent<VLSettingsManager>();
        rateButton = &menu.AddComponent<RatingSettingsManager>();
        rating = &menu.AddComponent<RatingSystem>();
        rating->SettingsManager = settings;
        MainMenuPanels();
        Frames(1);
        // Throws away the events sent while the menu was built, so each test sees only its own.
        TakeEvents();
    }

    std::vector<std::string> Links() const {
        std::vector<std::string> links;
        for (const auto& visit : browser->Visits()) links.push_back(visit.url);
        return links;
    }

    // Dialog and browser are members with initialisers, so both services are installed before the
    // constructor body creates the components that use them.
    std::shared_ptr<platform::LocalRatingDialog> dialog =
        scope.Use<platform::RatingDialog>(std::make_shared<platform::LocalRatingDialog>(""));
    std::shared_ptr<platform::LocalBrowser> browser =
        scope.Use<platform::Browser>(std::make_shared<platform::LocalBrowser>(""));
    VLNavigationSystem* navigation = nullptr;
    VLSettingsManager* settings = nullptr;
    RatingSettingsManager* rateButton = nullptr;
    RatingSystem* rating = nullptr;
};

TEST_F(RatingTest, RateButtonShowsTheGamesTextsAndOnlyReportsTheAnswer) {
    const struct {
        RatingAnswer answer;
        E event;
    } cases[] = {
        {RatingAnswer::Refuse, E::RATING_REFUSED},
        {RatingAnswer::Postpone, E::RATING_POSTPONE},
        {RatingAnswer::Feedback, E::RATING_FEEDBACK},
        {RatingAnswer::Rate, E::RATING_RATE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        dialog->ScriptAnswer(c.answer);
        rateButton->RateGame();
        // The click is reported at once, the answer only after the frames below. Taking the events
        // here keeps the two checks apart.
        EXPECT_EQ(TakeEvents(), std::vector{Event(E::RATE_BUTTON_CLICKED)});
        Frames(3);
        EXPECT_EQ(TakeEvents(), std::vector{Event(c.event)});
    }
    const auto shown = dialog->Control().CallsOf("ShowRatingDialog");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].arguments,
              (std::vector<std::string>{"Rate Us", "How did we do? We would love if you gave us a rating.",
                                        "We apologize that our game did not satisfy your expectations. This is on us!",
                                        "Thank you so much for taking the time to leave us this amazing review.",
                                        "Maybe later", "Skip Rating", "Rate", "Cancel", "Submit Feedback"}));
    // The cases include Refuse, Rate and Feedback, which in the prompt switch off requests, open
    // the store page and open the feedback form. Through the button none of this may happen.
    EXPECT_FALSE(dialog->RequestsDisabled());
    EXPECT_TRUE(Links().empty());
    EXPECT_TRUE(views->Find("MainMenu", "BottomPanel")->IsVisible());
}

TEST_F(RatingTest, RateButtonOpensTheStorePageWhenNoFurtherRequestIsAllowed) {
    dialog->SetRequestsAllowed(false);
    rateButton->RateGame();
    Frames(3);
    // The click is still reported although no dialog comes up; the store page opens in its place.
    EXPECT_EQ(TakeEvents(), std::vector{Event(E::RATE_BUTTON_CLICKED)});
    EXPECT_TRUE(dialog->Control().Calls().empty());
    EXPECT_EQ(Links(), std::vector<std::string>{StorePage});
}

TEST_F(RatingTest, StorePageTakesThePackageIdFromConfiguration) {
    scope.Configure({{RatingSettingsManager::PackageIdKey, "org.example.other"}});
    EXPECT_EQ(RatingSettingsManager::GooglePlayStoreURL(), "market://details?id=org.example.other");
    // An empty configuration has no package id, so the built-in one applies again.
    scope.Configure(nlohmann::json::object());
    EXPECT_EQ(RatingSettingsManager::GooglePlayStoreURL(), StorePage);
}

TEST_F(RatingTest, PromptAnswersTakeEffect) {
    const struct {
        RatingAnswer answer;
        std::vector<testing::SentEvent> events;
        bool disabled;
        std::vector<std::string> links;
        bool feedbackShown;
    } cases[] = {
        {RatingAnswer::Refuse, {Event(E::RATING_REFUSED)}, true, {}, false},
        {RatingAnswer::Postpone, {Event(E::RATING_POSTPONE)}, false, {}, false},
        {RatingAnswer::Rate, {Event(E::RATING_RATE)}, true, {StorePage}, false},
        // Last: it leaves the feedback form open.
        {RatingAnswer::Feedback, {Event(E::RATING_FEEDBACK), Event(E::FEEDBACK_BUTTON_CLICKED)}, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each case on a device that has not switched requests off yet.
        auto fresh = scope.Use<platform::RatingDialog>(std::make_shared<platform::LocalRatingDialog>(""));
        // Takes the place of the fixture's browser, so the visits start empty and each case sees
        // only the page it opened itself.
        auto links = scope.Use<platform::Browser>(std::make_shared<platform::LocalBrowser>(""));
        fresh->ScriptAnswer(c.answer);
        rating->RequestRateGame();
        Frames(3);
        // Feedback sends two events in this order: the answer itself, then the one that opening
        // the form through the settings manager reports.
        EXPECT_EQ(TakeEvents(), c.events);
        EXPECT_EQ(fresh->RequestsDisabled(), c.disabled);
        EXPECT_EQ(fresh->CanRequestRating(), !c.disabled);
        std::vector<std::string> opened;
        for (const auto& visit : links->Visits()) opened.push_back(visit.url);
        EXPECT_EQ(opened, c.links);
        Frames(30);  // the views' animations
        EXPECT_EQ(views->IsVisible("MainMenu", "FeedbackPanel"), c.feedbackShown);
        // The form takes the place of the bottom bar, so exactly one of the two is visible after
        // each case.
        EXPECT_EQ(views->IsVisible("MainMenu", "BottomPanel"), !c.feedbackShown);
    }
}

TEST_F(RatingTest, PromptIsOfferedOnlyWhenAllowedAndForcedRegardless) {
    dialog->SetRequestsAllowed(false);
    rating->RequestRateGame();
    // The frames give a dialog or event that came late the chance to show up before the checks.
    Frames(3);
    EXPECT_TRUE(dialog->Control().Calls().empty());
    EXPECT_TRUE(TakeEvents().empty());

    dialog->ScriptAnswer(RatingAnswer::Postpone);
    // Requests are still not allowed at this point, yet the dialog must appear. Unlike
    // RequestRateGame, this call also reports a click on the rate button.
    rating->ForceRateGame();
    EXPECT_EQ(TakeEvents(), std::vector{Event(E::RATE_BUTTON_CLICKED)});
    Frames(3);
    EXPECT_EQ(TakeEvents(), std::vector{Event(E::RATING_POSTPONE)});
    ASSERT_EQ(dialog->Control().CallsOf("ShowRatingDialog").size(), 1u);
    EXPECT_EQ(dialog->Control().CallsOf("ShowRatingDialog")[0].arguments[0],
              platform::RatingDialog::DefaultTexts().title);
}

TEST_F(RatingTest, AnswerOutsideTheFourIsLoggedAndIgnored) {
    const auto unknown = static_cast<RatingAnswer>(7);
    testsupport::LogCapture log;
    dialog->ScriptAnswer(unknown);
    rateButton->RateGame();
    dialog->ScriptAnswer(unknown);
    rating->RequestRateGame();
    // Both requests were made before any frame ran, so both answers arrive here. The prefix of
    // each log line tells which component received which answer.
    Frames(3);
    // Only the click from RateGame is left; an unknown answer sends no event of its own.
    EXPECT_EQ(TakeEvents(), std::vector{Event(E::RATE_BUTTON_CLICKED)});
    EXPECT_TRUE(log.Contains("RatingSettingsManager: unknown rating answer 7"));
    EXPECT_TRUE(log.Contains("RatingSystem: unknown rating answer 7"));
    EXPECT_FALSE(dialog->RequestsDisabled());
    EXPECT_TRUE(Links().empty());
}

TEST_F(RatingTest, RefusalIsKeptEvenWhenTheScreenIsGoneBeforeTheAnswer) {
    dialog->ScriptAnswer(RatingAnswer::Refuse);
    rating->RequestRateGame();
    // Comes before the frames that deliver the answer. The menu node carries the prompt together
    // with the navigation and settings managers, so handling the refusal may not depend on any of
    // them still being there.
    engine->Destroy(rating->GetNode());
    Frames(3);
    EXPECT_TRUE(dialog->RequestsDisabled());
}

}  // namespace
}  // namespace vellora
