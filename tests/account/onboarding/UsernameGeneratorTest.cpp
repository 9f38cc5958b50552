/*
 * Draws usernames from the shipped word lists and checks their make-up: a genre word, a prefix
 * word and a punctuation mark in a shuffled order, followed by "#" and the end of the user's id.
 * Genres have to be assigned before anything is drawn. Each draw also records the hashtags of its
 * word, and pressing a button uses that record to find the hashtags of the name shown on it. Tests
 * without a panel call the generator directly, and seeded random sources make the draws
 * repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "account/onboarding/HashtagText.h"
#include "account/onboarding/UsernameGenerator.h"

namespace vellora {
namespace {

using Order = std::vector<std::string>;

// Adds a wired generator and a checker that takes a username apart again. The panel is kept here
// so that tests can press its buttons and read their labels.
class UsernameGeneratorTest : public testsupport::GeneratorTest {
protected:
    // A generator over the shipped lists, its panel wired.
    UsernameGenerator& Generator() {
        auto& generator = TestScene().CreateRoot("Usernames").AddComponent<UsernameGenerator>();
        panel = MakePanel("UsernamePanel");
        generator.usernameBut = panel.choices;
        generator.randomBut = panel.redraw;
        Feed(generator);
        Frames(1);
        return generator;
    }
    // Without `words` the shipped list is used. A container passed in is handed over by address,
    // so it has to outlive its use by the generator.
    void Feed(UsernameGenerator& generator, const UsernamesContainer* words = nullptr) {
        generator.playerData = &playerData;
        generator.usernameContainer = words ? words : &usernames;
        generator.prefixContainer = &prefixes;
    }

    // The genre words of `genres`.
    std::vector<std::string> WordsOf(const std::vector<int>& genres) const {
        std::vector<std::string> words;
        for (int genre : genres) {
            for (const auto& word : usernames.GenreList[static_cast<std::size_t>(genre)].Username) words.push_back(word);
        }
        return words;
    }
    // Whether `username` is the three parts in `order` (any order when empty), the genre word one of `words`,
    // then "#" and the id's end.
    bool HasShape(const std::string& username, Order order, const std::vector<std::string>& words) const {
        const std::string end = "#" + UsernameGenerator::IdSuffix(UserId());
        if (!username.ends_with(end)) return false;
        // The prefix word may come from any of the three lists, so they are merged into one set of
        // candidates.
        std::vector<std::string> prefixWords = prefixes.Adjective;
        prefixWords.insert(prefixWords.end(), prefixes.Colors.begin(), prefixes.Colors.end());
        prefixWords.insert(prefixWords.end(), prefixes.Nationalities.begin(), prefixes.Nationalities.end());
        const auto candidates = [&](const std::string& part) -> std::vector<std::string> {
            if (part == "punctuations") return {".", "_", "-"};
            return part == "username" ? words : prefixWords;
        };
        const std::string parts = username.substr(0, username.size() - end.size());
        // Matches part k at the start of `rest` and recurses on what remains, going back to the
        // next candidate if that fails. Taking the first fit would not do: if both "Sun" and
        // "Sunny" were candidates, "Sun" would fit "Sunny" and leave "ny" unmatched. The lambda is
        // passed to itself because it cannot refer to its own name.
        const auto matches = [&](auto& self, const Order& in, const std::string& rest, std::size_t k) -> bool {
            // Once all parts are placed, leftover text means the username does not have this
            // shape.
            if (k == in.size()) return rest.empty();
            for (const auto& candidate : candidates(in[k])) {
                if (rest.starts_with(candidate) && self(self, in, rest.substr(candidate.size()), k + 1)) return true;
            }
            return false;
        };
        if (!order.empty()) return matches(matches, order, parts, 0);
        // The names start in alphabetical order, which std::next_permutation needs to go through
        // all six orders before it returns false.
        order = {"prefix", "punctuations", "username"};
        do {
            if (matches(matches, order, parts, 0)) return true;
        } while (std::next_permutation(order.begin(), order.end()));
        return false;
    }

    Panel panel;
};

TEST_F(UsernameGeneratorTest, AUsernameIsThreePartsInTheShuffledOrderThenTheEndOfTheId) {
    // The id must be longer than the suffix, or cutting it would not be tested.
    ASSERT_GT(UserId().size(), UsernameGenerator::IdCharacters);
    const std::vector<int> genres{0, 6, 11};
    UsernameGenerator& generator = Generator();
    generator.AssignUsernameList(genres);
    // The generator keeps only one order, while each of the four labels may have been drawn with
    // another, so any order is accepted here.
    for (const auto& label : Labels(panel.choices)) EXPECT_TRUE(HasShape(label, {}, WordsOf(genres))) << label;
    for (int draw = 0; draw < 60; ++draw) {
        const std::string username = generator.GenerateUsername();
        // The draw leaves the order it used in `order`, so it is read after the call.
        EXPECT_TRUE(HasShape(username, generator.order, WordsOf(genres))) << username;
    }
}

TEST_F(UsernameGeneratorTest, OneShuffleLeavesOneOfTwoOrders) {
    // Both are rotations of the starting order punctuations, username, prefix: after one shuffle
    // no part is in its old place.
    const Order first{"prefix", "punctuations", "username"};
    const Order second{"username", "prefix", "punctuations"};
    std::set<Order> seen;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(seed));
        // A new generator for each seed starts again from the unshuffled order; a reused one would
        // carry on from its last shuffle.
        UsernameGenerator fresh;
        Feed(fresh);
        fresh.AssignUsernameList({4});  // no buttons: nothing drawn yet
        EXPECT_EQ(fresh.order, (Order{"punctuations", "username", "prefix"}));
        fresh.GenerateUsername();
        EXPECT_TRUE(fresh.order == first || fresh.order == second) << seed;
        seen.insert(fresh.order);
    }
    // Both orders must turn up among the 24 seeds, so a shuffle that always gave the same one
    // would fail.
    EXPECT_EQ(seen, (std::set<Order>{first, second}));
}

TEST_F(UsernameGeneratorTest, TheSameSeedDrawsTheSameUsernames) {
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        // A new source with the same seed restarts the sequence; without it the second run would
        // continue where the first stopped.
        scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(42));
        UsernameGenerator generator;
        Feed(generator);
        generator.AssignUsernameList({1, 2});
        // A braced list evaluates its calls from left to right, so both runs store their draws in
        // the same order.
        runs.push_back({generator.GenerateUsername(), generator.GenerateUsername(), generator.GenerateUsername()});
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(UsernameGeneratorTest, TheRedrawButtonRefreshesAllFourAndAChoiceTakesTheHashtagsOfItsButton) {
    const std::vector<int> genres{13, 4};
    UsernameGenerator& generator = Generator();
    generator.AssignUsernameList(genres);
    const auto before = Labels(panel.choices);
    panel.redraw->Press();
    const auto shown = Labels(panel.choices);
    EXPECT_NE(shown, before);
    // The first fill and the redraw made eight draws, yet four entries remain: a redraw replaces
    // the hashtags, so index i belongs to button i.
    ASSERT_EQ(generator.usernameHashtags.size(), 4u);

    panel.choices[2]->Press();
    EXPECT_EQ(generator.selectedUsername, shown[2]);
    EXPECT_EQ(playerData.username(), shown[2]);
    EXPECT_EQ(generator.selectedHashtags, HashtagText::Split(generator.usernameHashtags[2]));
    // The hashtags are those of the genre word the username on button 2 carries.
    bool carried = false;
    for (int genre : genres) {
        const auto& item = usernames.GenreList[static_cast<std::size_t>(genre)];
        for (std::size_t k = 0; k < item.Username.size(); ++k) {
            // A username may happen to contain more than one genre word, so it is enough that one
            // of them has exactly these hashtags.
            carried |= shown[2].find(item.Username[k]) != std::string::npos &&
                       item.Hastages[k] == generator.usernameHashtags[2];
        }
    }
    EXPECT_TRUE(carried) << shown[2] << " / " << generator.usernameHashtags[2];
    EXPECT_EQ(ViewCalls(), (std::vector<std::string>{"Hide UsernameSelectionPanel", "Show BioSelectonPanel"}));
    Settle();
    EXPECT_EQ(social->CurrentUser().displayName, shown[2]);
}

TEST_F(UsernameGeneratorTest, HashtagTextsAreSplitOnCommasAndTrimmed) {
    // In the second text the pieces after "#b" are empty or a single blank. They are empty once
    // trimmed and are dropped, which leaves two hashtags.
    const struct {
        std::string text;
        std::vector<std::string> hashtags;
    } cases[] = {
        {"#space, #pilot", {"#space", "#pilot"}},
        {" #a ,#b\t,, ", {"#a", "#b"}},
        {"#solo", {"#solo"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(HashtagText::Split(c.text), c.hashtags) << c.text;
}

TEST_F(UsernameGeneratorTest, HoldersAreRefilledAndEmptyListsArePassedOver) {
    UsernamesContainer words = usernames;
    words.GenreList[1].Username = {"Alpha"};
    words.GenreList[1].Hastages = {"#alpha"};
    words.GenreList[2].Username.clear();
    words.GenreList[2].Hastages.clear();
    UsernameGenerator generator;
    Feed(generator, &words);
    generator.AssignUsernameList({0, 6});
    generator.AssignUsernameList({1, 2});
    // Two holders, not four: the second assignment replaced the first. The empty list of genre 2
    // still has its holder, and the draws below pass over it, so all of them use "Alpha".
    ASSERT_EQ(generator.usernameHolder.size(), 2u);
    for (int draw = 0; draw < 20; ++draw) EXPECT_NE(generator.GenerateUsername().find("Alpha"), std::string::npos);

    generator.AssignUsernameList({2});
    // Emptied so that the last check sees just the entry of the single draw that follows.
    generator.usernameHashtags.clear();
    const std::string username = generator.GenerateUsername();
    EXPECT_TRUE(HasShape(username, generator.order, {""})) << username;  // a mark and a prefix word
    // A draw without a genre word still adds an empty entry, which keeps the hashtags in step with
    // the draws.
    EXPECT_EQ(generator.usernameHashtags, (std::vector<std::string>{""}));
}

TEST_F(UsernameGeneratorTest, AnIdUnderFiveCharactersIsUsedWhole) {
    const struct {
        std::string id;
        std::string suffix;
    } cases[] = {{"1234567890", "67890"}, {"a1b2c", "a1b2c"}, {"42", "42"}, {"", ""}};
    // Exactly five characters is the boundary: "a1b2c" comes back unchanged, as do shorter ids,
    // while "1234567890" loses its first five.
    for (const auto& c : cases) EXPECT_EQ(UsernameGenerator::IdSuffix(c.id), c.suffix) << c.id;
}

}  // namespace
}  // namespace vellora
