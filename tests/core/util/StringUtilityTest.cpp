/*
 * Checks how a player's name and text become one line of rich text, and how markup typed by a
 * player is turned into plain characters on the way. The tests compare whole strings, so the space
 * after the last word counts too.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/util/StringUtility.h"

namespace {

using vellora::StringUtility;

TEST(StringUtilityTest, BuildsTheCommentLine) {
    EXPECT_EQ(StringUtility::BuildGlintString("ann", "hi #tag", false), "<b>ann</b> hi <color=#0645AD>#tag</color> ");
    EXPECT_EQ(StringUtility::BuildGlintString("Bo", "@ann nice", true),
              "<b>Bo</b><sprite=0>   <color=#0645AD>@ann</color> nice ");
    // A mark colours a word only when the word starts with it: the # inside a#b leaves it plain.
    EXPECT_EQ(StringUtility::BuildGlintString("x", "a#b", false), "<b>x</b> a#b ");
}

TEST(StringUtilityTest, EmptyWordsAddNothingAndWarn) {
    testsupport::LogCapture log;
    // Split at its spaces, "hi  there" gives "hi", "" and "there"; the empty word at index 1 is
    // dropped and logged.
    EXPECT_EQ(StringUtility::BuildGlintString("ann", "hi  there", false), "<b>ann</b> hi there ");
    EXPECT_TRUE(log.Contains("String: hi Word with Zero Length Index: 1"));

    EXPECT_EQ(StringUtility::BuildGlintString("ann", " hi", false), "<b>ann</b> hi ");
    EXPECT_TRUE(log.Contains("String:  Word with Zero Length Index: 0"));
    EXPECT_EQ(StringUtility::BuildGlintString("ann", "", false), "<b>ann</b> ");
}

// Names and comments come from other players: no tag of theirs may reach the renderer as a tag.
TEST(StringUtilityTest, OtherPlayersTextCannotForgeTags) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a<b", "a<noparse><</noparse>b"},
        {"<sprite=0>", "<noparse><</noparse>sprite=0>"},
        {"</noparse><b>", "<noparse><</noparse>/noparse><noparse><</noparse>b>"},
        {"plain > text", "plain > text"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(StringUtility::EscapeRichText(text), escaped);

    // The name is escaped as well as the text. The word #<b> still starts with #, so it is
    // coloured, with the escaped < inside the colour tag.
    EXPECT_EQ(StringUtility::BuildGlintString("eve<sprite=0>", "<link=\"x\">click #<b>", false),
              "<b>eve<noparse><</noparse>sprite=0></b> <noparse><</noparse>link=\"x\">click "
              "<color=#0645AD>#<noparse><</noparse>b></color> ");
}

}  // namespace
