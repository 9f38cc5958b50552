#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "shell/feedback/FeedbackRecords.h"

namespace vellora {
namespace {

// Each record is one compact object with its fields in order; missing texts are "" and missing lists [].
TEST(FeedbackRecordsTest, EachFormWritesItsFieldsInOrderWithEmptyValuesForWhatIsMissing) {
    const struct {
        std::string written;
        std::string expected;
    } cases[] = {
        {FeedbackPanelData{"Okayish", {"More outfits", "Fewer ads"}, "Nice"}.ToJsonText(),
         R"({"feedbackEnum":"Okayish","multipleChoiceStrings":["More outfits","Fewer ads"],"feedbackDescription":"Nice"})"},
        {FeedbackPanelData{"HateIt", {}, ""}.ToJsonText(),
         R"({"feedbackEnum":"HateIt","multipleChoiceStrings":[],"feedbackDescription":""})"},
        {BugData{"", "It froze", "On the map"}.ToJsonText(),
         R"({"HowOftenItHappensStrings":"","WhatIsTheBug":"It froze","HowDidItHappen":"On the map"})"},
        {FeatureRequestData{{"New outfits"}, "Must have", ""}.ToJsonText(),
         R"({"WhatKindOfFeature":["New outfits"],"HowImportantIsIt":"Must have","WhatDoYouHaveInMind":""})"},
        {FeatureRequestData{}.ToJsonText(), R"({"WhatKindOfFeature":[],"HowImportantIsIt":"","WhatDoYouHaveInMind":""})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

// A player's text cannot break the record: quotes, backslashes and control characters are escaped, and bytes
// that are not UTF-8 become U+FFFD instead of failing the post.
TEST(FeedbackRecordsTest, APlayersTextIsEscapedAndBadBytesAreReplaced) {
    const std::string text = "He said \"hi\" \\ then\nleft\t{\"x\":1}";
    const auto parsed = nlohmann::json::parse(BugData{"Often", text, "caf\xC3\xA9 \xFF!"}.ToJsonText());
    EXPECT_EQ(parsed.at("WhatIsTheBug"), text);
    EXPECT_EQ(parsed.at("HowDidItHappen"), "caf\xC3\xA9 \xEF\xBF\xBD!");
    EXPECT_EQ(parsed.size(), 3u);
}

}  // namespace
}  // namespace vellora
