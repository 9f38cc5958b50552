/*
 * Plays through two onboarding panels by pressing their buttons and letting time pass. Genre
 * buttons report to a shared selection, and its Go button either shows a warning or opens the
 * username panel, depending on how many genres are picked. The gender panel passes its choice to
 * the splash screen manager after a delay, which is seen through static state that outlives a
 * single test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/onboardingpanels/GenderSelectionPanelManager.h"
#include "account/onboardingpanels/GenreButton.h"
#include "account/onboardingpanels/SelectGenre.h"
#include "account/signin/SignInFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace vellora {
namespace {

class OnboardingPanelsTest : public testsupport::SignInTest {
protected:
    // Three genre buttons (their faces "Off" and "On") and "Go", built asleep and woken.
    SelectGenre& GenrePanel() {
        engine::Node& panel = TestScene().CreateRoot("Genres");
        // The panel stays inactive until its manager, Go button and genre ids are set, so the
        // components do not wake up half wired.
        panel.SetActive(false);
        auto& select = panel.AddComponent<SelectGenre>();
        select.popupManager = toast;
        select.Go = &Press(panel, "Go");
        for (int id : {4, 8, 13}) {
            engine::Node& node = panel.AddChild("Genre" + std::to_string(id));
            // The order of the children matters: the tests find the unpicked face as child 0 and
            // the picked face as child 1.
            node.AddChild("Off");
            node.AddChild("On").SetActive(false);
            node.AddComponent<engine::Button>();
            auto& button = node.AddComponent<GenreButton>();
            button.genreManager = &select;
            button.genreId = id;
            genres.push_back(&button);
        }
        panel.SetActive(true);
        Frames(1);
        return select;
    }
    void Tap(int index) { genres[static_cast<std::size_t>(index)]->m_Button->Press(); }

    std::vector<GenreButton*> genres;
};

TEST_F(OnboardingPanelsTest, GoNeedsThreeGenresAndSaysHowManyAreMissing) {
    SelectGenre& select = GenrePanel();
    const struct {
        int picked;
        const char* head;
    } cases[] = {{0, "Select 3 More Genres!"}, {1, "Select 2 More Genres!"}, {2, "Select 1 More Genre!"}};
    // The cases build on one another: the number already picked is also the index of the next
    // unpicked button, so the loop adds only what is missing.
    for (const auto& c : cases) {
        while (static_cast<int>(select.selectedGenres.size()) < c.picked) Tap(static_cast<int>(select.selectedGenres.size()));
        select.Go->Press();
        EXPECT_EQ(Toast(), std::string("warning|") + c.head + "|You need to select atleast 3 genres to continue");
        // The empty check comes first because calling back() on an empty list is undefined.
        EXPECT_TRUE(Shown().empty() || Shown().back() != WelcomeViews::UsernameSelectionPanel);
    }
    // The third genre, id 13, reaches the minimum, so the same button now moves on.
    Tap(2);
    select.Go->Press();
    EXPECT_EQ(Shown().back(), WelcomeViews::UsernameSelectionPanel);
}

TEST_F(OnboardingPanelsTest, AGenrePickedAgainIsListedOnceAndShowsItsFace) {
    SelectGenre& select = GenrePanel();
    Tap(1);
    EXPECT_TRUE(genres[1]->GetNode().Child(1)->ActiveSelf());
    EXPECT_FALSE(genres[1]->GetNode().Child(0)->ActiveSelf());
    // A second tap takes the pick back, so 8 is picked afresh after 4 and the final list holds it
    // once.
    Tap(1);
    EXPECT_FALSE(genres[1]->GetNode().Child(1)->ActiveSelf());
    Tap(0);
    Tap(1);
    EXPECT_EQ(select.selectedGenres, (std::vector<int>{4, 8}));
}

TEST_F(OnboardingPanelsTest, ConfirmingTwiceHandsTheGenderOverOnceAfterTwoSeconds) {
    engine::Node& gate = TestScene().CreateRoot("Gate");
    // The node is activated only after the component is disabled, so that waking it does not set
    // the splash flow going.
    gate.SetActive(false);
    auto& splash = gate.AddComponent<VLSplashScreenManager>();
    VLPlayerData playerData;
    splash.playerData = &playerData;
    splash.SetEnabled(false);  // only its gender hand-over is used here
    gate.SetActive(true);
    engine::Node& panel = TestScene().CreateRoot("Gender");
    auto& gender = panel.AddComponent<GenderSelectionPanelManager>();
    gender.splashScreenManager = &splash;
    // The flag is static and shared with other tests, so it is cleared here and again at the end.
    VLSplashScreenManager::GenderSelectedBool = false;
    gender.GenderChanged(1);
    gender.OnGenderSelected();
    Seconds(0.5);
    gender.OnGenderSelected();
    // 0.5 and 1.4 seconds make 1.9 since the first confirmation, just short of the two-second
    // delay.
    Seconds(1.4);
    EXPECT_FALSE(VLSplashScreenManager::GenderSelectedBool);
    // Now 3.4 seconds have passed since the first confirmation and 2.9 since the second, so the
    // delay is over counted from either.
    Seconds(1.5);
    EXPECT_TRUE(VLSplashScreenManager::GenderSelectedBool);
    EXPECT_EQ(VLPlayerData::gender(), VLPlayerData::Gender::Female);
    VLSplashScreenManager::GenderSelectedBool = false;
}

}  // namespace
}  // namespace vellora
