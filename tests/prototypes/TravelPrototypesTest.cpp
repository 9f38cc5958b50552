/*
 * Runs the travel flow from the map to the photo choice: three countries are drawn, a button picks
 * one, and a timed journey leads over the arrival to pictures of places. LocationSelect holds the
 * map and the chosen index, Screens_handler switches the panels, and Travel_DataFlow draws
 * countries and places and plays the way. The last two are started by separate calls and run side
 * by side, so the tests count seconds from the start of the journey.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/contentpacks/LocalContentPacks.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "prototypes/LocationSelect.h"
#include "prototypes/Screens_handler.h"
#include "prototypes/Travel_DataFlow.h"

namespace vellora::testing {
namespace {

// The earlier travel flow over the shipped catalogue and pack: a map whose children 3 to 22 are the country
// markers (country c at (100 c, 50)), the player at (-200, 0), three flag buttons, the journey's four scenes
// and the arrival's four pieces.
class OldTravelTest : public testsupport::EngineTest {
protected:
    OldTravelTest() {
        scope.Use<platform::ContentPacks>(std::make_shared<platform::LocalContentPacks>(DataFolder::Find() / "art" / "packs"));
        engine::Node& map = mapview.AddChild("Map");
        // Three children come before the markers, so the marker of country c is child 3 + c; the
        // player is fetched below by its position, child 1.
        for (const char* name : {"Picture", "Player", "Route"}) map.AddChild(name);
        map.Child(1)->Rect().anchoredPosition = {-200.0f, 0.0f};
        for (int c = 0; c < TravelData::CountryCount; ++c) {
            engine::Node& marker = map.AddChild(travel.AllCities()[static_cast<std::size_t>(c)].Countryname);
            marker.Rect().anchoredPosition = {100.0f * static_cast<float>(c), 50.0f};
            marker.SetActive(false);
        }
        select.Map = &map;
        select.Player = map.Child(1);
        for (std::size_t i = 0; i < 3; ++i) {
            engine::Node& button = mapview.AddChild("Country" + std::to_string(i));
            button.AddComponent<engine::Image>();
            select.locationButton[i] = &button.AddComponent<engine::Button>();
        }
        select.goButton = &mapview.AddChild("Go");
        select.goButton->SetActive(false);

        engine::Node& ways = journey.AddChild("Ways");
        // The order matters: WayNumber 0 to 2 picks among the first three, and Way(3) is the
        // arrival.
        for (const char* name : {"Plane", "Train", "Boat", "Arrival"}) ways.AddChild(name).SetActive(false);
        journey.SetActive(false);
        for (const char* name : {"Ground", "Marker", "Name", "Photographer"}) arrival.AddChild(name);
        arrival.SetActive(false);
        for (int k = 0; k < 3; ++k) {
            flow.placeImages[static_cast<std::size_t>(k)] =
                &photos.AddChild("Photo" + std::to_string(k)).AddComponent<engine::Image>();
        }
        photos.SetActive(false);

        flow.travelExceldataImporter = &travel;
        flow.LocationSelectUI = &select;
        flow.MapCanvas = &mapview;
        flow.AnimationCanvas = &journey;
        flow.Randomizer = &flowNode.AddComponent<Randomizer>();
        screens.TravelDataFlow = &flow;
        screens.mapview = &mapview;
        screens.AnimationPannel = &journey;
        screens.LocationPannel = &arrival;
        screens.ImageSelectionpannel = &photos;
        // The references are set before this first frame runs; after it the tests expect the three
        // countries to be drawn already.
        Frames(1);
    }

    engine::Vector2 MapAt() const { return select.Map->Rect().anchoredPosition; }
    std::string Flag(std::size_t i) const { return select.locationButton[i]->GetNode().GetComponent<engine::Image>()->ArtFile(); }
    engine::Node& Way(std::size_t w) { return *journey.Child(0)->Child(w); }

    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    TravelData travel = TravelData::Load(DataFolder::Find() / TravelData::DataFile);
    engine::Node& mapview = TestScene().CreateRoot("MapView");
    engine::Node& journey = TestScene().CreateRoot("Journey");
    engine::Node& arrival = TestScene().CreateRoot("Arrival");
    engine::Node& photos = TestScene().CreateRoot("Photos");
    engine::Node& flowNode = TestScene().CreateRoot("Flow");
    LocationSelect& select = mapview.AddComponent<LocationSelect>();
    Travel_DataFlow& flow = flowNode.AddComponent<Travel_DataFlow>();
    Screens_handler& screens = flowNode.AddComponent<Screens_handler>();
};

TEST_F(OldTravelTest, ThreeDistinctCountriesAreOfferedWithTheirFlagsAndMarkers) {
    // A country drawn twice would collapse in the set and leave fewer than three.
    std::set<int> offered(flow._ScreenCountrytoShow.begin(), flow._ScreenCountrytoShow.end());
    EXPECT_EQ(offered.size(), 3u);
    ASSERT_TRUE(FramesUntil([&] { return !Flag(0).empty() && !Flag(1).empty() && !Flag(2).empty(); }));
    for (std::size_t i = 0; i < 3; ++i) {
        const int country = flow._ScreenCountrytoShow[i];
        EXPECT_EQ(flow.CurrentCountries[i], travel.AllCities()[static_cast<std::size_t>(country)].Countryname);
        ASSERT_TRUE(select.Locations[i]);
        EXPECT_EQ(select.Locations[i]->Name(), flow.CurrentCountries[i]);
        EXPECT_TRUE(select.Locations[i]->ActiveSelf());
    }
    EXPECT_GE(flow.WayNumber, 0);
    EXPECT_LE(flow.WayNumber, 2);
    for (int c = 0; c < TravelData::CountryCount; ++c) {  // the offered countries counted once each
        // count(c) is 1 for an offered country and 0 for the others, whose keys are expected to
        // read as 0.
        EXPECT_EQ(store->GetInt(Travel_DataFlow::CountriesKey + std::to_string(c)), offered.count(c)) << c;
    }
}

TEST_F(OldTravelTest, TheMapCentresThePlayerThenGlidesToAChosenCountryAtItsSpeed) {
    EXPECT_TRUE(select.CenterToPlayer);
    // The map moves opposite to what it centres: the player at (-200, 0) puts it at (200, 0). That
    // takes 200 / 700, about 0.29 s, so half a second is enough.
    Seconds(0.5);  // 200 units at 700 a second
    EXPECT_EQ(MapAt(), (engine::Vector2{200.0f, 0.0f}));
    EXPECT_FALSE(select.CenterToPlayer);
    select.locationButton[2]->Press();
    EXPECT_TRUE(select.goButton->ActiveSelf());
    const engine::Vector2 marker = select.Locations[2]->Rect().anchoredPosition;
    // At 700 units a second the waits fit whichever country was drawn. The nearest target, country
    // 0 at (0, 50), is about 206 units away, 0.29 s, so the map is still moving after 0.1 s. The
    // farthest, country 19 at (1900, 50), is about 2101 units away, 3 s, and is reached within the
    // 4.1 s.
    Seconds(0.1);
    EXPECT_TRUE(select._lerp);
    Seconds(4.0);
    EXPECT_FALSE(select._lerp);
    EXPECT_EQ(MapAt(), (engine::Vector2{-marker.x, -marker.y}));
}

TEST_F(OldTravelTest, TheSameButtonTwiceHidesGoAndAThirdTimeShowsItAgain) {
    for (bool shown : {true, false, true}) {
        select.TaskOnClick(1);
        EXPECT_EQ(select.goButton->ActiveSelf(), shown);
    }
    // Go is shown at this point for button 1; another button must move the choice and not toggle
    // Go off.
    select.TaskOnClick(0);
    EXPECT_TRUE(select.goButton->ActiveSelf());
    EXPECT_EQ(select.index, 0);
}

TEST_F(OldTravelTest, TheJourneyPlaysItsWayThenTheArrivalThenThePlacesOfTheChosenCountry) {
    // The flow picks one of three ways by itself, so the test fixes it to the second, Train,
    // before the journey starts.
    flow.WayNumber = 1;
    select.TaskOnClick(2);
    ASSERT_TRUE(FramesUntil([&] { return !Flag(2).empty(); }));
    screens.LoadAnimationPannel();
    flow.LoadAnimations();
    Frames(1);
    EXPECT_FALSE(mapview.ActiveSelf());
    EXPECT_TRUE(journey.ActiveSelf());
    EXPECT_TRUE(Way(1).ActiveSelf());
    Seconds(3.0);  // the journey panel gives way to the arrival, revealed piece by piece
    EXPECT_FALSE(journey.ActiveSelf());
    EXPECT_TRUE(arrival.ActiveSelf());
    EXPECT_FALSE(arrival.Child(0)->ActiveSelf());
    // About 3.55 s in: the first piece is out and the second is not, so the pieces come one at a
    // time.
    Seconds(0.55);
    EXPECT_TRUE(arrival.Child(0)->ActiveSelf());
    EXPECT_FALSE(arrival.Child(1)->ActiveSelf());
    Seconds(1.5);  // the fourth piece opens the photo choice, showing the chosen country's flag
    EXPECT_FALSE(arrival.ActiveSelf());
    EXPECT_TRUE(photos.ActiveSelf());
    EXPECT_EQ(flow.placeImages[0]->ArtFile(), Flag(2));
    EXPECT_TRUE(Way(3).ActiveSelf());  // 4.5 s into the journey
    EXPECT_FALSE(Way(1).ActiveSelf());
    Seconds(3.1);
    // Waiting for the third picture to differ from the flag keeps the checks below from reading
    // the pictures before those of the places have loaded.
    ASSERT_TRUE(FramesUntil([&] { return flow.placeImages[2]->ArtFile() != Flag(2); }));
    std::set<int> places(flow._ScreenPlacetoShow.begin(), flow._ScreenPlacetoShow.end());
    EXPECT_EQ(places.size(), 3u);
    for (int place : places) EXPECT_GE(place, 0);
    EXPECT_NE(flow.placeImages[0]->ArtFile(), flow.placeImages[1]->ArtFile());
}

TEST_F(OldTravelTest, ThePhotoChoiceTakesNoFlagWhenNoButtonStandsAtTheChosenIndex) {
    testsupport::LogCapture log;
    // Buttons stand at 0 to 2, so 3 finds none. LoadAnimations is not called here, which keeps
    // pictures of places from filling the slot that must stay empty.
    select.index = 3;  // where the reveal's counter stands once the choice opens
    screens.LoadAnimationPannel();
    Seconds(5.1);
    EXPECT_TRUE(photos.ActiveSelf());
    EXPECT_EQ(flow.placeImages[0]->ArtFile(), "");
    EXPECT_TRUE(log.Contains("No country button 3"));
}

}  // namespace
}  // namespace vellora::testing
