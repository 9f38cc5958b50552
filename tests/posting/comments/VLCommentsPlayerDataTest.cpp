/*
 * Checks how a comment table picks four lines for a post, first on a small hand-made table, then
 * on the shipped data, then on broken files. Picks are random, so tests seed the engine's Random
 * service and repeat over many seeds, asserting what must hold for each: the number of verified
 * lines, distinct names, and texts that fit quality and gender. TextOf and NameOf take a built
 * line apart so that its pieces can be checked. The fault fixture assembles JSON from valid parts,
 * breaks one of them and compares the loader's message.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "TempDir.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"
#include "core/util/StringUtility.h"
#include "engine/Random.h"
#include "posting/comments/VLCommentsPlayerData.h"

namespace {

using namespace vellora;
using Comments = VLCommentsPlayerData;
using Gender = VLPlayerData::Gender;

constexpr char Badge[] = "<sprite=0>";

bool Verified(const std::string& line) {
    return line.find(Badge) != std::string::npos;
}

// The comment words of a line: what follows the bold name and the badge.
std::string TextOf(const std::string& line) {
    // Needs a line that carries a name: without the closing bold tag, find gives npos and the
    // offset means nothing. Texts drawn without names are compared directly instead. The 4 below
    // is the length of that tag.
    const auto name = line.find("</b>");
    std::string rest = line.substr(name + 4);
    if (rest.starts_with(Badge)) rest = rest.substr(std::string(Badge).size());
    rest.erase(0, rest.find_first_not_of(' '));
    rest.erase(rest.find_last_not_of(' ') + 1);
    return rest;
}

std::string NameOf(const std::string& line) {
    // The 3 skips the opening bold tag. For fan2 the closing tag stands at index 7, so 7 - 3 = 4
    // characters are taken.
    return line.substr(3, line.find("</b>") - 3);
}

// Six fans; a Worst group and a Best group with gender-marked texts ("f-…" female only, "m-…" male only); five
// verified commenters with one comment for each gender.
Comments Table() {
    Comments table;
    // Six fans for four lines leave a choice of names while allowing all four to differ.
    for (int i = 0; i < 6; ++i) table.username.push_back("fan" + std::to_string(i));
    Comments::GameComments worst{DressQuality::Worst, {}, false};
    Comments::GameComments best{DressQuality::Best, {}, false};
    // Worst gets exactly four texts, so four distinct lines must use them all. Best gets four plus
    // one for each gender, so five fit a player and a draw of four leaves one out. The two flags
    // are female, then male.
    for (int i = 0; i < 4; ++i) {
        worst.comments.push_back({true, true, "worst" + std::to_string(i)});
        best.comments.push_back({true, true, "best" + std::to_string(i)});
    }
    best.comments.push_back({true, false, "f-best"});
    best.comments.push_back({false, true, "m-best"});
    table.gameComments = {worst, best};
    for (int i = 0; i < 5; ++i) {
        table.verifiedComments.push_back(
            {"star" + std::to_string(i),
             {{true, false, "f-star" + std::to_string(i)}, {false, true, "m-star" + std::to_string(i)}}});
    }
    return table;
}

class VLCommentsPlayerDataTest : public ::testing::Test {
protected:
    // Replaces the Random service, so a test can seed again in mid-run to restart a known
    // sequence. A draw advances the generator, so getting the same lines needs a fresh Seed.
    void Seed(std::uint64_t seed) { scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(seed)); }

    testsupport::ServicesScope scope;
    Comments table = Table();
};

TEST_F(VLCommentsPlayerDataTest, FourVerifiedCommentersTakeEveryLine) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Seed(seed);
        // The third argument is the number of verified lines, the fourth asks for names with the
        // texts. Five commenters for four lines still leave a choice.
        const auto lines = table.GetComments(DressQuality::Best, Gender::Female, 4, true);
        ASSERT_EQ(lines.size(), 4u);
        std::set<std::string> names;
        for (const auto& line : lines) {
            EXPECT_TRUE(Verified(line)) << line;
            EXPECT_TRUE(TextOf(line).starts_with("f-star")) << line;
            names.insert(NameOf(line));
        }
        EXPECT_EQ(names.size(), 4u);
    }
}

TEST_F(VLCommentsPlayerDataTest, NoVerifiedCommentersGiveFourFansWithDistinctTexts) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Seed(seed);
        const auto lines = table.GetComments(DressQuality::Worst, Gender::Male, 0, true);
        ASSERT_EQ(lines.size(), 4u);
        std::set<std::string> names;
        std::set<std::string> texts;
        for (const auto& line : lines) {
            EXPECT_FALSE(Verified(line)) << line;
            // Building the line again from its parts must give the same string, which checks the
            // layout and that NameOf and TextOf lost nothing.
            EXPECT_EQ(line, StringUtility::BuildGlintString(NameOf(line), TextOf(line), false));
            names.insert(NameOf(line));
            texts.insert(TextOf(line));
        }
        EXPECT_EQ(names.size(), 4u);
        EXPECT_EQ(texts, (std::set<std::string>{"worst0", "worst1", "worst2", "worst3"}));
    }
    Seed(7);
    const auto plain = table.GetComments(DressQuality::Worst, Gender::Male, 0, false);
    for (const auto& text : plain) EXPECT_TRUE(text.starts_with("worst")) << text;
}

TEST_F(VLCommentsPlayerDataTest, CommentsFitThePlayersGender) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Seed(seed);
        // Covers each split from four fans to four verified commenters, since fan texts and
        // verified texts come from different lists and both must respect the gender.
        for (int verified = 0; verified <= 4; ++verified) {
            for (const auto& line : table.GetComments(DressQuality::Best, Gender::Female, verified, true)) {
                EXPECT_FALSE(TextOf(line).starts_with("m-")) << line;
            }
            for (const auto& line : table.GetComments(DressQuality::Best, Gender::Male, verified, true)) {
                EXPECT_FALSE(TextOf(line).starts_with("f-")) << line;
            }
        }
    }
    // The gender-marked comment does come up for its own gender.
    bool sawFemaleOnly = false;
    // One draw of four from the five fitting texts may leave f-best out, so several seeds are
    // tried and the loop ends at the first hit.
    for (std::uint64_t seed = 1; seed <= 40 && !sawFemaleOnly; ++seed) {
        Seed(seed);
        for (const auto& text : table.GetComments(DressQuality::Best, Gender::Female, 0, false)) {
            sawFemaleOnly = sawFemaleOnly || text == "f-best";
        }
    }
    EXPECT_TRUE(sawFemaleOnly);
}

TEST_F(VLCommentsPlayerDataTest, AForcedQualityChoosesTheGroups) {
    table.forceDressQuality = true;
    table.forcedDressQuality = DressQuality::Best;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Seed(seed);
        // Worst is asked for, yet the forced Best must win; a text starting with "worst" would
        // mean that the flag was ignored.
        for (const auto& text : table.GetComments(DressQuality::Worst, Gender::Male, 0, false)) {
            EXPECT_TRUE(text.starts_with("best") || text == "m-best") << text;
        }
    }
}

TEST_F(VLCommentsPlayerDataTest, ASarcasticGroupCountsLikeAnyOther) {
    // Entry 0 is the only Worst group, so if sarcastic groups were skipped no fan text would be
    // left for this quality.
    table.gameComments[0].sarcasmMode = true;
    Seed(3);
    for (const auto& text : table.GetComments(DressQuality::Worst, Gender::Female, 1, false)) {
        EXPECT_TRUE(text.starts_with("worst") || Verified(text)) << text;
    }
}

TEST_F(VLCommentsPlayerDataTest, ASeedGivesTheSameLinesAgain) {
    Seed(11);
    const auto first = table.GetComments(DressQuality::Best, Gender::Female, 2, true);
    Seed(11);
    EXPECT_EQ(table.GetComments(DressQuality::Best, Gender::Female, 2, true), first);
}

TEST_F(VLCommentsPlayerDataTest, GenericCommentsUseEachTextOnceAndShuffleTheVerifiedLines) {
    const std::vector<std::string> texts{"one", "two", "three", "four"};
    // Gathers over all seeds the places where the verified line stood. One seed shows a single
    // place, so the shuffle can be judged only after the loop.
    std::set<std::size_t> verifiedPlaces;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Seed(seed);
        // This overload takes the texts from the caller, so a verified line here carries one of
        // them and only its name comes from the commenter.
        const auto lines = table.GetComments(texts, 1);
        std::set<std::string> used;
        std::set<std::string> names;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            used.insert(TextOf(line));
            names.insert(NameOf(line));
            EXPECT_EQ(line, StringUtility::BuildGlintString(NameOf(line), TextOf(line), Verified(line)));
            if (Verified(line)) {
                verifiedPlaces.insert(i);
                EXPECT_TRUE(NameOf(line).starts_with("star")) << line;
            } else {
                EXPECT_TRUE(NameOf(line).starts_with("fan")) << line;
            }
        }
        EXPECT_EQ(used, (std::set<std::string>(texts.begin(), texts.end())));
        EXPECT_EQ(names.size(), 4u);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), Verified), 1);
    }
    // Built fans first, verified last; shuffled, the verified line stands anywhere.
    EXPECT_EQ(verifiedPlaces, (std::set<std::size_t>{0, 1, 2, 3}));

    Seed(5);
    const auto allVerified = table.GetComments(texts, 4);
    EXPECT_EQ(std::count_if(allVerified.begin(), allVerified.end(), Verified), 4);
}

TEST_F(VLCommentsPlayerDataTest, AVerifiedCountOutsideZeroToFourIsRefused) {
    Seed(1);
    // The table has five commenters, so 5 is refused because a post has four lines, not for lack
    // of commenters.
    EXPECT_THROW(table.GetComments(DressQuality::Best, Gender::Male, 5, true), std::out_of_range);
    EXPECT_THROW(table.GetComments(std::vector<std::string>{"a", "b", "c", "d"}, -1), std::out_of_range);
    // Fewer than four texts cannot give four distinct lines.
    EXPECT_THROW(table.GetComments(std::vector<std::string>{"a", "b", "c"}, 0), std::out_of_range);
}

// --- The table as the data holds it.

TEST(VLCommentsPlayerDataLoadTest, ShippedTableFillsEveryPost) {
    const auto table = Comments::Load(DataFolder::Find() / Comments::DataFile);
    EXPECT_FALSE(table.forceDressQuality);
    EXPECT_EQ(table.forcedDressQuality, DressQuality::Best);
    EXPECT_EQ(table.username.size(), 40u);
    // A set drops duplicates, so an equal size proves the fan names unique.
    EXPECT_EQ(std::set<std::string>(table.username.begin(), table.username.end()).size(), 40u);
    ASSERT_EQ(table.verifiedComments.size(), 8u);
    for (Gender gender : {Gender::Male, Gender::Female}) {
        for (const auto& commenter : table.verifiedComments) {
            EXPECT_FALSE(Comments::GetCommentsList(gender, commenter.comments, 1).empty()) << commenter.username;
        }
        for (DressQuality quality : {DressQuality::Worst, DressQuality::Negative, DressQuality::Neutral,
                                     DressQuality::Positive, DressQuality::Best}) {
            // A quality may be spread over several groups, so the fitting comments are summed. The
            // limit of 99 keeps the count from being cut short at a post's four.
            std::size_t fitting = 0;
            for (const auto& group : table.gameComments) {
                if (group.dressQuality == quality)
                    fitting += Comments::GetCommentsList(gender, group.comments, 99).size();
            }
            EXPECT_GE(fitting, 8u) << static_cast<int>(quality) << " " << static_cast<int>(gender);
        }
    }
}

class VLCommentsPlayerDataFaultTest : public ::testing::Test {
protected:
    // The message of the DataError that loading the table with `names` fan names, the `groups` and the
    // `verified` commenters throws, or "no fault".
    std::string FaultOf(const std::string& names, const std::string& groups, const std::string& verified) {
        // Each call overwrites the same file, and the temporary stream closes before Load reads
        // it.
        std::ofstream(file, std::ios::binary)
            << R"({"forceDressQuality": false, "forcedDressQuality": "Best", "username": )" + names +
                   R"(, "gameComments": )" + groups + R"(, "verifiedComments": )" + verified + "}";
        try {
            Comments::Load(file);
        } catch (const DataError& error) {
            return error.what();
        }
        return "no fault";
    }

    // One group for each quality with four comments for both genders, plus `extra`.
    static std::string Groups(const std::string& extra = "") {
        // The first group gets no comma. The extra text is appended as raw JSON, so a caller
        // begins it with a comma of its own, and it becomes gameComments[5].
        std::string groups;
        for (const char* quality : {"Worst", "Negative", "Neutral", "Positive", "Best"}) {
            groups += std::string(groups.empty() ? "" : ", ") + R"({"dressQuality": ")" + quality +
                      R"(", "sarcasmMode": false, "comments": [)" + Both("a") + ", " + Both("b") + ", " + Both("c") +
                      ", " + Both("d") + "]}";
        }
        return "[" + groups + extra + "]";
    }
    static std::string Both(const std::string& text) {
        return R"({"female": true, "male": true, "comment": ")" + text + R"("})";
    }
    static std::string Commenter(const std::string& name) {
        return R"({"username": ")" + name + R"(", "comments": [)" + Both("wow") + "]}";
    }
    // Four commenters who fit both genders are the fewest the loader accepts; the fifth is raw
    // JSON with its own leading comma.
    static std::string Commenters(const std::string& fifth = "") {
        return "[" + Commenter("v1") + ", " + Commenter("v2") + ", " + Commenter("v3") + ", " + Commenter("v4") +
               fifth + "]";
    }

    testsupport::TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    const std::filesystem::path file = dir / "VLCommentsPlayerData.json";
    const std::string fans = R"(["a", "b", "c", "d"])";
};

TEST_F(VLCommentsPlayerDataFaultTest, FaultsNameTheFileAndTheEntry) {
    const std::string at = file.string() + ": ";
    EXPECT_EQ(FaultOf(fans, Groups(), Commenters()), "no fault");
    EXPECT_EQ(FaultOf(R"(["a", "b", "c"])", Groups(), Commenters()), at + "username: has 3 entries, fewer than 4");
    EXPECT_EQ(FaultOf(fans, Groups(), Commenters(", " + Commenter("v2"))),
              at + "verifiedComments[4].username: \"v2\" is a verified commenter already");
    EXPECT_EQ(FaultOf(fans, Groups(), R"([)" + Commenter("v1") + ", " + Commenter("v2") + ", " + Commenter("v3") + "]"),
              at + "verifiedComments: 3 verified commenters have a comment for a male player; a post needs 4");
    // A Best group of female-only comments leaves a male player three.
    std::string groups = Groups();
    // Best is written last, so the last "d" comment is the one in the Best group. Marking it
    // female-only leaves a, b and c for a male player: 3 where 4 are needed.
    const auto bestGroup = groups.rfind(Both("d"));
    groups.replace(bestGroup, Both("d").size(), R"({"female": true, "male": false, "comment": "d"})");
    EXPECT_EQ(FaultOf(fans, groups, Commenters()),
              at + "gameComments: 3 comments of quality Best fit a male player; a post needs 4");
    EXPECT_EQ(
        FaultOf(
            fans,
            Groups(
                R"(, {"dressQuality": "Great", "sarcasmMode": false, "comments": [{"female": true, "male": true, "comment": "x"}]})"),
            Commenters()),
        at + "gameComments[5].dressQuality: \"Great\" is not one of Worst, Negative, Neutral, Positive, Best");
    // The added group is otherwise well formed, so the path must reach down to the single comment
    // in it.
    EXPECT_EQ(
        FaultOf(
            fans,
            Groups(
                R"(, {"dressQuality": "Best", "sarcasmMode": false, "comments": [{"female": true, "male": true, "comment": ""}]})"),
            Commenters()),
        at + "gameComments[5].comments[0].comment: is empty");
}

}  // namespace
