/*
 * Runs a bio generator together with the username generator it depends on, and follows the path
 * from chosen genres to a finished onboarding. Assigning genres fills the candidate lists,
 * pressing a username button supplies the hashtags that decide which bios are recommended, and
 * pressing a bio button stores the choice and calls the completion callback. The order matters:
 * before a username is chosen there are no recommendations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "account/onboarding/BioGenerator.h"
#include "account/onboarding/UsernameGenerator.h"

namespace vellora {
namespace {

using Texts = std::vector<std::string>;

// Both generators share one player data object, and the bio generator points at the username
// generator, so the hashtags of the chosen username can reach it. Genre 0 is replaced by a few
// known texts, while the other genres keep their shipped content.
class BioGeneratorTest : public testsupport::GeneratorTest {
protected:
    BioGeneratorTest() {
        // Genre 0: one username word whose hashtags the tests set, three bios that carry "#match" and three that
        // do not.
        words.GenreList[0].Username = {"Word"};
        words.GenreList[0].Hastages = {"#match"};
        bioLists.BioList[0].Bio = {"R1", "R2", "R3", "N1", "N2", "N3"};
        // The last text is a near miss: the blank inside "#mat ch" keeps it from containing
        // "#match".
        bioLists.BioList[0].Hastages = {"#match #x", "#match", "#x #match", "#other", "#x", "#mat ch"};

        auto& usernameNode = TestScene().CreateRoot("Usernames");
        usernameGenerator = &usernameNode.AddComponent<UsernameGenerator>();
        usernamePanel = MakePanel("UsernamePanel");
        usernameGenerator->usernameBut = usernamePanel.choices;
        usernameGenerator->playerData = &playerData;
        usernameGenerator->usernameContainer = &words;
        usernameGenerator->prefixContainer = &prefixes;

        generator = &TestScene().CreateRoot("Bios").AddComponent<BioGenerator>();
        bioPanel = MakePanel("BioPanel");
        generator->bioButton = bioPanel.choices;
        generator->randomBut = bioPanel.redraw;
        generator->playerData = &playerData;
        generator->bioContainer = &bioLists;
        generator->usernameGenerator = usernameGenerator;
        // Recording the address shows both how often the callback ran and which player data it was
        // given.
        generator->completeOnboarding = [this](VLPlayerData& data) { completed.push_back(&data); };
        Frames(1);
    }

    // The genre panel's Go with `genres`, then the choice of the first username.
    void ChooseGenresAndUsername(const std::vector<int>& genres) {
        usernameGenerator->AssignUsernameList(genres);
        generator->AssignBioList(genres);
        // The press comes last because it picks the username whose hashtags are matched against
        // the bios, so both generators need their lists by then.
        usernamePanel.choices[0]->Press();
    }

    // Copies of the base class's const lists, made before the constructor body edits them. The
    // generators are given their addresses, so a test can change an entry and then assign the
    // genres again.
    UsernamesContainer words = usernames;
    Bio_Container bioLists = bios;
    UsernameGenerator* usernameGenerator = nullptr;
    BioGenerator* generator = nullptr;
    Panel usernamePanel;
    Panel bioPanel;
    std::vector<VLPlayerData*> completed;
};

TEST_F(BioGeneratorTest, GenresWithoutBiosAddNoListAndAloneTakeEveryList) {
    std::vector<Texts> every;
    for (const auto& entry : bios.BioList) every.push_back(entry.Bio);
    // Lists follow the order of the picked genres, so {3, 1} puts list 3 first. Genre 14 is the
    // last with bios; 15 to 17 and ids out of range such as -1 and 99 are dropped. If no list is
    // left, all of them are used.
    const struct {
        std::vector<int> genres;
        std::vector<Texts> lists;
    } cases[] = {
        {{3, 1}, {bios.BioList[3].Bio, bios.BioList[1].Bio}},
        {{14, 15, 16, 17}, {bios.BioList[14].Bio}},
        {{15, 16, 17}, every},
        {{}, every},
        {{-1, 99}, every},
    };
    // The expected lists come from the shipped bios, so these replace the fixture's edited copy.
    generator->bioContainer = &bios;
    for (const auto& c : cases) {
        generator->AssignBioList(c.genres);
        generator->AssignBioList(c.genres);  // refilled, not appended to
        EXPECT_EQ(generator->bioHolder, c.lists) << c.genres.size();
        EXPECT_EQ(generator->hashtagHolder.size(), c.lists.size());
    }
}

TEST_F(BioGeneratorTest, TheRecommendationIsMadeWhenAUsernameIsChosen) {
    usernameGenerator->AssignUsernameList({0});
    generator->AssignBioList({0, 2});
    EXPECT_TRUE(generator->recommendedBios.empty());  // no username yet

    usernamePanel.choices[0]->Press();
    // Genre 2 was assigned too but contributes nothing, so only the three bios of genre 0 that
    // carry the hashtag appear, in list order.
    EXPECT_EQ(generator->recommendedBios, (Texts{"R1", "R2", "R3"}));
    const Texts recommended{"R1", "R2", "R3"};
    for (int redraw = 0; redraw < 10; ++redraw) {
        const auto shown = Labels(bioPanel.choices);
        // Only the first two buttons are bound to the recommended bios. The draw is random, hence
        // the repeated redraws.
        for (int button : {0, 1}) {
            EXPECT_NE(std::find(recommended.begin(), recommended.end(), shown[static_cast<std::size_t>(button)]),
                      recommended.end())
                << shown[static_cast<std::size_t>(button)];
        }
        bioPanel.redraw->Press();
    }

    // A bio is recommended once for every hashtag of the username it holds.
    words.GenreList[0].Hastages = {"#match, #x"};
    ChooseGenresAndUsername({0});
    // R1 and R3 hold both #match and #x and are listed twice, R2 holds only #match and N2 only #x.
    // N1 and N3 hold neither. The repeats stand side by side, in the order of the bios.
    EXPECT_EQ(generator->recommendedBios, (Texts{"R1", "R1", "R2", "R3", "R3", "N2"}));
}

TEST_F(BioGeneratorTest, WithFewerThanThreeRecommendedEveryButtonDrawsFromTheChosenGenres) {
    words.GenreList[0].Hastages = {"#other"};
    ChooseGenresAndUsername({0});
    // One recommendation is below the three needed, so the first two buttons are not limited to
    // N1.
    ASSERT_EQ(generator->recommendedBios, (Texts{"N1"}));
    bool other = false;
    for (int redraw = 0; redraw < 20; ++redraw) {
        const auto shown = Labels(bioPanel.choices);
        other |= shown[0] != "N1" || shown[1] != "N1";
        for (const auto& bio : shown) EXPECT_NE(std::find(bioLists.BioList[0].Bio.begin(), bioLists.BioList[0].Bio.end(), bio), bioLists.BioList[0].Bio.end());
        bioPanel.redraw->Press();
    }
    // Had the first two buttons used the recommendation, they would have shown N1 in all 20
    // rounds.
    EXPECT_TRUE(other);
}

TEST_F(BioGeneratorTest, ChoosingABioKeepsItDisablesTheChoicesAndEndsOnboarding) {
    ChooseGenresAndUsername({0});
    const auto shown = Labels(bioPanel.choices);
    bioPanel.choices[3]->Press();
    EXPECT_EQ(generator->selectedBio, shown[3]);
    EXPECT_EQ(playerData.bio(), shown[3]);
    for (const auto& button : bioPanel.choices) EXPECT_FALSE(button->Interactable());
    // Only the four choices are locked; the redraw button stays usable.
    EXPECT_TRUE(bioPanel.redraw->Interactable());
    EXPECT_EQ(completed, (std::vector<VLPlayerData*>{&playerData}));
    // The player data is already checked without waiting, whereas the service's copy of the bio is
    // read only after this.
    Settle();
    EXPECT_EQ(social->CurrentUser().publicProperties.at("bio"), shown[3]);
}

}  // namespace
}  // namespace vellora
