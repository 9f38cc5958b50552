/*
 * Checks where the local tuning takes its answers from: the answers file first, then the shipped
 * defaults, and no answer when neither has a usable one. Each test writes the files before it
 * builds the tuning object, starts it with Initialize and then asks through the fixture's Ask,
 * which runs the frames an answer needs.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/tuning/LocalPlayerTuning.h"

namespace platform {
namespace {

const std::vector<std::string> Rates{"0", "25", "50", "75", "100"};

class LocalPlayerTuningTest : public testsupport::EngineTest {
protected:
    void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    // Creates the question with Rates as its alternatives and collects what the callback receives.
    // An empty result means that no answer came within three frames.
    std::vector<std::string> Ask(LocalPlayerTuning& tuning, const std::string& id) {
        std::vector<std::string> answers;
        tuning.CreateQuestion(id, Rates, [&answers](const TuningAnswer& answer) { answers.push_back(answer.value); });
        tuning.AskQuestions({id});
        Frames(3);
        return answers;
    }

    // Both paths below are built from dir.Path(), so dir has to stay above them.
    testsupport::TempDir dir;
    std::filesystem::path answers = dir.Path() / "tuning.json";
    std::filesystem::path shipped = dir.Path() / "shipped.json";
};

TEST_F(LocalPlayerTuningTest, TheAnswersFileComesBeforeTheShippedDefaults) {
    Write(answers, R"({"display_interstitial_5A": "25"})");
    Write(shipped, R"({"display_interstitial_5A": "75", "display_banner_5A": "50"})");
    LocalPlayerTuning tuning(answers, shipped, dir.Path());
    tuning.Initialize("project", {}, [] { return TuningAttributes{{"ua_source", std::string("ad_timing")}}; });
    EXPECT_EQ(Ask(tuning, "display_interstitial_5A"), std::vector<std::string>{"25"});
    // The answers file has no entry for this id, so the shipped 50 is used; for the id above, 25
    // wins over 75.
    EXPECT_EQ(Ask(tuning, "display_banner_5A"), std::vector<std::string>{"50"});

    const auto records = tuning.Records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[1].call, "AskQuestions");
    EXPECT_EQ(records[1].arguments["attributes"]["ua_source"], "ad_timing");
    EXPECT_FALSE(records[0].arguments.contains("projectId"));
}

TEST_F(LocalPlayerTuningTest, AQuestionWithoutAUsableAnswerOrAskedTooEarlyGetsNone) {
    testsupport::LogCapture log;
    Write(answers, R"({"display_interstitial_5A": "60"})");
    LocalPlayerTuning tuning(answers, {}, {});
    EXPECT_TRUE(Ask(tuning, "display_interstitial_5A").empty());  // not started
    tuning.Initialize("project", {}, {});
    EXPECT_TRUE(Ask(tuning, "display_interstitial_5A").empty());  // not one of the alternatives
    EXPECT_TRUE(Ask(tuning, "upload_wait_time").empty());         // no answer at all
    // One error in total for the three unanswered asks.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(LocalPlayerTuningTest, AnAnswersFileThatCannotBeReadIsLeftOut) {
    Write(shipped, R"({"display_interstitial_5A": "75"})");
    // Broken syntax, a list in place of an object, and a number in place of a text. Each one falls
    // back to the shipped 75.
    for (const char* damaged : {"{not json", R"(["75"])", R"({"display_interstitial_5A": 75})"}) {
        SCOPED_TRACE(damaged);
        // Made anew for each text and before the tuning object, so the count below covers one
        // damaged file from its first reading.
        testsupport::LogCapture log;
        Write(answers, damaged);
        LocalPlayerTuning tuning(answers, shipped, {});
        tuning.Initialize("project", {}, {});
        EXPECT_EQ(Ask(tuning, "display_interstitial_5A"), std::vector<std::string>{"75"});
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

}  // namespace
}  // namespace platform
