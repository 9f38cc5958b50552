/*
 * Checks the travel catalogue at two points: when it is loaded from JSON and when the stored
 * choice is used to look something up. The load tests read the shipped file, then spoil one entry
 * at a time in a copy and expect an error that names the place. The choice tests use the shared
 * travel fixture, where the country and place set on the catalogue go through the settings store
 * and are read back by the queries.
 */
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TravelFixture.h"
#include "core/data/DataError.h"

namespace vellora::testing {
namespace {

using Json = nlohmann::ordered_json;

// Parses the file anew on each call, so a caller may damage the result without affecting the next
// one. The ordered JSON type keeps the keys in file order when it is written out again.
Json Shipped() { return Json::parse(std::ifstream(DataFolder::Find() / TravelData::DataFile)); }

TEST(TravelDataFileTest, TheShippedCatalogueHoldsTwentyCountriesInOrderWithFourPlacesAndFourCaptions) {
    const TravelData data = TravelData::Load(DataFolder::Find() / TravelData::DataFile);
    ASSERT_EQ(data.AllCities().size(), 20u);
    for (int c = 0; c < TravelData::CountryCount; ++c) {
        const auto& city = data.AllCities()[static_cast<std::size_t>(c)];
        EXPECT_EQ(city.Countryname, TravelData::CountryNames()[static_cast<std::size_t>(c)]);
        // A country's key is "t|" and its index, so country 7 has "t|7"; a place adds its own
        // index, as in "t|7|1".
        EXPECT_EQ(data.CountryIcon(c), (platform::PackReference{"TravelPack", "t|" + std::to_string(c)}));
        ASSERT_EQ(city.Place.size(), 4u);
        for (int p = 0; p < 4; ++p) {
            const auto& place = city.Place[static_cast<std::size_t>(p)];
            EXPECT_EQ(place.PlaceIcon.key, TravelData::PlaceKey(c, p));
            EXPECT_EQ(place.CaptionData.size(), 4u);
        }
    }
}

// Each row makes a single change and names the path the error must contain. For example, place 1
// of country 7 is given the key "t|7|2" where its position calls for "t|7|1".
TEST(TravelDataFileTest, AFaultStopsTheLoadNamingTheFileAndTheEntry) {
    const struct {
        const char* fault;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*spoil)(Json&);
        const char* entry;
    } cases[] = {
        {"two countries swapped", [](Json& d) { std::swap(d["AllCities"][3], d["AllCities"][4]); }, "AllCities[3].Countryname"},
        {"a country missing", [](Json& d) { d["AllCities"].erase(d["AllCities"].end() - 1); }, "AllCities"},
        {"three places", [](Json& d) { d["AllCities"][5]["Place"].erase(0); }, "AllCities[5].Place"},
        {"five captions", [](Json& d) {
             auto& captions = d["AllCities"][1]["Place"][2]["CaptionData"];
             captions.push_back(captions[0]);
         }, "AllCities[1].Place[2].CaptionData"},
        {"a place picture under another key", [](Json& d) { d["AllCities"][7]["Place"][1]["PlaceIcon"] = "t|7|2"; },
         "AllCities[7].Place[1].PlaceIcon"},
        {"an empty comment", [](Json& d) { d["AllCities"][0]["Place"][0]["CaptionData"][3]["comments"] = ""; },
         "AllCities[0].Place[0].CaptionData[3].comments"},
    };
    testsupport::TempDir folder;
    for (const auto& c : cases) {
        Json data = Shipped();
        c.spoil(data);
        const auto file = folder / "TravelData.json";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before Load opens it.
        std::ofstream(file) << data.dump();
        try {
            TravelData::Load(file);
            ADD_FAILURE() << c.fault << ": loaded";
        } catch (const DataError& error) {
            const std::string what = error.what();
            // The message needs both parts: the file says which data is bad, the entry where in it
            // to look.
            EXPECT_NE(what.find(file.string()), std::string::npos) << c.fault << ": " << what;
            EXPECT_NE(what.find(c.entry), std::string::npos) << c.fault << ": " << what;
        }
    }
}

class TravelChoiceTest : public TravelTest {};

TEST_F(TravelChoiceTest, TheCurrentPlaceGivesItsCaptionsByTheStoredCycleAndItsFirstComments) {
    travel.CurrentCountryIndex(9);
    travel.CurrentImageIndex(2);
    const auto& captions = travel.AllCities()[9].Place[2].CaptionData;
    const std::vector<int> picks = travel.GetRandomLocationDescription(4);
    // The order of the picks is left open; as a set, four picks must cover the four captions
    // without a repeat. GetComments, by contrast, is compared in catalogue order.
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(travel.GetComments(4), (std::vector<std::string>{captions[0].comments, captions[1].comments,
                                                               captions[2].comments, captions[3].comments}));
    EXPECT_EQ(travel.GetComments(2).size(), 2u);
    EXPECT_EQ(Store().GetInt(TravelData::CurrentImageKey), 2);
}

// Valid countries are 0 to 19 and valid places 0 to 3, so the rows take the values just outside
// both ranges and one far beyond. Queries answer with an empty list, while SetPlaceImage throws.
TEST_F(TravelChoiceTest, AStoredChoiceOutsideTheCatalogueGivesNothingWithOneLine) {
    const struct {
        int country, place;
    } cases[] = {{-1, 0}, {0, -1}, {20, 0}, {3, 4}, {0, 99}};
    for (const auto& c : cases) {
        travel.CurrentCountryIndex(c.country);
        travel.CurrentImageIndex(c.place);
        // Created after the choice is set and for one row at a time, so the count of two covers
        // just the two queries below.
        testsupport::LogCapture log;
        EXPECT_TRUE(travel.GetComments(4).empty()) << c.country << "|" << c.place;
        EXPECT_TRUE(travel.GetRandomLocationDescription(4).empty());
        EXPECT_EQ(log.Errors().size(), 2u);  // one for each question
        EXPECT_THROW(travel.SetPlaceImage(c.country, c.place, nullptr), std::out_of_range);
    }
    // A fresh install: no place chosen yet.
    Store().DeleteAll();
    // Deleting the keys also removes the last row's choice. The defaults differ: the country falls
    // back to 0, while place and description give -1 for nothing chosen.
    EXPECT_EQ(travel.CurrentCountryIndex(), 0);
    EXPECT_EQ(travel.CurrentImageIndex(), -1);
    EXPECT_EQ(travel.CurrentTravelDescriptionIndex(), -1);
}

}  // namespace
}  // namespace vellora::testing
