/*
 * Writes small JSON files to a temporary folder, loads them as caption tables and checks both the
 * lookups and the faults raised for bad data. Dress-up captions are looked up by story and gender,
 * and a miss gives null and an error in the log. Food texts are built by FoodTexts with one part
 * varied, then written and loaded through FoodFaultOf, which turns a DataError into its message
 * for an exact comparison.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "core/data/DataError.h"
#include "posting/comments/DressDescriptions_Container.h"
#include "posting/comments/FoodCommentsAndCaptions.h"

namespace {

using namespace vellora;
using Gender = VLPlayerData::Gender;

class CaptionTablesTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the caller loads it. Binary mode keeps line ends as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The message of the DataError that loading `text` as the food texts throws, or "no fault".
    std::string FoodFaultOf(const std::string& text) {
        // Only a DataError becomes a message; another exception type escapes and fails the test.
        try {
            FoodCommentsAndCaptions::Load(Write("FoodCommentsAndCaptions.json", text));
        } catch (const DataError& error) {
            return error.what();
        }
        return "no fault";
    }

    testsupport::TempDir dir;
};

TEST_F(CaptionTablesTest, DressUpCaptionsAreFoundByStoryAndGender) {
    // The female list repeats a story with other captions. The first entry must win, so "Later
    // entry" is not expected.
    const auto captions = DressDescriptions_Container::Load(Write("DressDescriptions_Container.json", R"({
        "femaledata": {"femaledata_descriptions": [
            {"situations": "A day at the beach", "location": "Beach", "type": "Casual", "descriptions": ["Sun!", "Waves"]},
            {"situations": "A day at the beach", "location": "Beach", "type": "Casual", "descriptions": ["Later entry"]}
        ]},
        "maledata": {"maledata_descriptions": [
            {"situations": "A day at the beach", "location": "Beach", "type": "Casual", "descriptions": ["Sand"]},
            {"situations": "Office party", "location": "Office", "type": "Formal", "descriptions": []}
        ]}
    })"));
    const std::vector<std::string>* female = captions.GetDressDescriptions("A day at the beach", Gender::Female);
    ASSERT_TRUE(female);
    EXPECT_EQ(*female, (std::vector<std::string>{"Sun!", "Waves"}));
    const std::vector<std::string>* male = captions.GetDressDescriptions("A day at the beach", Gender::Male);
    ASSERT_TRUE(male);
    EXPECT_EQ(*male, std::vector<std::string>{"Sand"});

    testsupport::LogCapture log;
    // Office party exists only in the male list, so this shows that a miss does not fall back to
    // the other gender.
    EXPECT_FALSE(captions.GetDressDescriptions("Office party", Gender::Female));
    EXPECT_FALSE(captions.GetDressDescriptions("A day at the beach", static_cast<Gender>(2)));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Description couldn't be found! : Office party",
                                                      "Description couldn't be found! : A day at the beach"}));
}

TEST_F(CaptionTablesTest, DressUpCaptionFaultsNameTheEntry) {
    const auto file = Write("DressDescriptions_Container.json", R"({
        "femaledata": {"femaledata_descriptions": []},
        "maledata": {"maledata_descriptions": [{"situations": "x", "location": "Moon", "type": "Casual", "descriptions": []}]}
    })");
    try {
        DressDescriptions_Container::Load(file);
        FAIL() << "loaded";
    } catch (const DataError& error) {
        // rfind with start 0 can match only at the beginning, so this is a prefix test: the file
        // and the JSON path are fixed, the rest of the wording is free.
        EXPECT_EQ(std::string(error.what()).rfind(file.string() + ": maledata.maledata_descriptions[0].location: ", 0),
                  0u)
            << error.what();
    }
}

// Food texts with every kind and a meal time of each group but the last, which is `lastMealTime`; the Dessert
// captions are `dessertCaptions` (four texts when empty).
std::string FoodTexts(const std::string& lastMealTime = "Dinner_And_Supper", const std::string& dessertCaptions = "") {
    const std::string four = R"(["a", "b", "c", "d"])";
    // An empty captions argument stands for the four valid ones, so a caller spells out only the
    // list it wants to break.
    const auto group = [&](const std::string& key, const std::string& kind, const std::string& captions) {
        return R"({")" + key + R"(": ")" + kind + R"(", "Comments": )" + four + R"(, "Captions": )" +
               (captions.empty() ? four : captions) + "}";
    };
    std::string general;
    for (int i = 0; i < 4; ++i) general += std::string(i ? ", " : "") + R"({"Comments": "c", "Captions": "k"})";
    return R"({"generalCommentsData": [)" + general + R"(], "foodTypeCommentsData": [)" +
           group("foodType", "MainFood", "") + ", " + group("foodType", "SideFood", "") + ", " +
           group("foodType", "Drinks", "") + ", " + group("foodType", "Dessert", dessertCaptions) +
           R"(], "foodTimeCommentsData": [)" + group("foodTime", "Breakfast_And_Brunch", "") + ", " +
           group("foodTime", "Lunch_And_Linner", "") + ", " + group("foodTime", lastMealTime, "") + "]}";
}

TEST_F(CaptionTablesTest, FoodTextsMustFillEveryKindAndMealTime) {
    EXPECT_EQ(FoodFaultOf(FoodTexts()), "no fault");
    // Reads the file that the FoodFaultOf call above left behind, so it must come before the next
    // call overwrites it.
    const auto texts = FoodCommentsAndCaptions::Load(dir / "FoodCommentsAndCaptions.json");
    EXPECT_EQ(texts.generalCommentsData.size(), 4u);
    EXPECT_EQ(texts.foodTypeCommentsData[3].foodType, FoodCommentsAndCaptions::FoodType::Dessert);
    EXPECT_EQ(texts.foodTimeCommentsData[2].Captions.size(), 4u);

    const std::string at = (dir / "FoodCommentsAndCaptions.json").string() + ": ";
    // A second Lunch_And_Linner takes the place of Dinner_And_Supper. There are still three
    // entries, so a check of the count alone would miss the gap.
    EXPECT_EQ(FoodFaultOf(FoodTexts("Lunch_And_Linner")),
              at + "foodTimeCommentsData: has no entry for Dinner_And_Supper");
    EXPECT_EQ(FoodFaultOf(FoodTexts("Dinner_And_Supper", R"(["a", "b", "c"])")),
              at + "foodTypeCommentsData[3].Captions: has 3 entries, fewer than 4");
}

}  // namespace
