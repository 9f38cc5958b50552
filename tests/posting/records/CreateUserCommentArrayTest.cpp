/*
 * Checks how marked-up lines, made of a bold name, an optional badge and a text, are split into
 * UserComment records. The first test takes its lines from StringUtility::BuildGlintString, which
 * ties the splitting to the layout that function writes; the others use handwritten lines at the
 * edges of the pattern. Each line yields one comment with its index as commentId, even when no
 * name is found, so ids and positions stay in step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/util/StringUtility.h"
#include "posting/records/CreateUserCommentArray.h"

namespace vellora {
namespace {

TEST(CreateUserCommentArray, PickerLinesBecomeFanCommentsInOrder) {
    const std::vector<std::string> lines = {
        StringUtility::BuildGlintString("ann", "nice look", false),
        StringUtility::BuildGlintString("ann", "nice look", true),
        StringUtility::BuildGlintString("bo", "so #fresh @cy", true),
        StringUtility::BuildGlintString("Ève ✨", "wow", false),
    };
    const auto comments = CreateUserCommentArray(lines);
    ASSERT_EQ(comments.size(), 4u);

    // Whole records are compared, so a field not set here must also keep its default in the
    // result.
    UserComment plain;
    plain.by = "ann";
    plain.commentText = " nice look ";
    EXPECT_EQ(comments[0], plain) << "no id, tags or time; text with one space before and after";
    auto badged = plain;
    badged.commentId = 1;
    badged.verified = true;
    EXPECT_EQ(comments[1], badged) << "the badge changes only the flag";

    EXPECT_EQ(comments[2].by, "bo");
    EXPECT_TRUE(comments[2].verified);
    EXPECT_EQ(comments[2].commentText, " so <color=#0645AD>#fresh</color> <color=#0645AD>@cy</color> ");
    EXPECT_EQ(comments[3].by, "Ève ✨");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(comments[i].commentId, i);

    EXPECT_TRUE(CreateUserCommentArray({}).empty());
}

TEST(CreateUserCommentArray, LinesAreSplitByTheCommentPattern) {
    struct Case {
        std::string line;
        std::string by;
        bool verified;
        std::string text;
    };
    // The search takes the earliest opening tag that reaches a closing tag on the same line. In
    // the sixth case a line break cuts off the first opening tag, so the name starts at the
    // second; in the seventh nothing cuts it off, so the second tag becomes part of the name.
    const std::vector<Case> cases = {
        {"<b>x</b>y</b> z", "x", false, "y</b> z"},                    // the name ends at the first "</b>"
        {"<b>ann</b> hi\nlost words", "ann", false, " hi"},            // the text ends at a line break
        {"<b>ann</b><sprite=0>   hi ", "ann", true, " hi "},           // a badge takes two of its three spaces
        {"<b>ann</b><sprite=0> hi", "ann", false, "<sprite=0> hi"},    // too few spaces: no badge
        {"lead <b>ann</b> hi", "ann", false, " hi"},                   // what precedes the name is not kept
        {"<b>a\n<b>bo</b> hi", "bo", false, " hi"},                    // a name never crosses a line break
        {"<b>a<b>bo</b> hi", "a<b>bo", false, " hi"},                  // the first "<b>" starts the name
        {"<b></b> hi", "", false, " hi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto comments = CreateUserCommentArray({c.line});
        ASSERT_EQ(comments.size(), 1u);
        EXPECT_EQ(comments[0].by, c.by);
        EXPECT_EQ(comments[0].verified, c.verified);
        EXPECT_EQ(comments[0].commentText, c.text);
    }
}

TEST(CreateUserCommentArray, ALineWithoutABoldNameKeepsItsPlaceWithoutAName) {
    // The capture has to exist before the call, or the message logged during it would be missed.
    testsupport::LogCapture logs;
    const auto comments =
        CreateUserCommentArray({"<b>ann</b> one", "no name\nhere", "<b>open only", "<b>a\nb</b> x", "<b>bo</b> two"});
    ASSERT_EQ(comments.size(), 5u);
    // Without a name, the text is everything up to the first line break, with any unmatched tag
    // left in.
    const std::vector<std::string> texts = {" one", "no name", "<b>open only", "<b>a", " two"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(comments[i].commentId, i);
        EXPECT_EQ(comments[i].commentText, texts[i]) << i;
        EXPECT_FALSE(comments[i].verified) << i;
    }
    EXPECT_EQ(comments[1].by, "");
    EXPECT_EQ(comments[4].by, "bo");
    EXPECT_TRUE(logs.Contains("Fan comment 1 has no commenter name"));
}

}  // namespace
}  // namespace vellora
