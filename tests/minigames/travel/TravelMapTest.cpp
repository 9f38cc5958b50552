/*
 * Follows the travel map from the home marker through an offer of three countries to the journey
 * and its photos. Tests call the panels' own handlers and then let frames or seconds pass, because
 * glides, transitions and picture loads finish over time. The offered countries are drawn, so
 * expectations are built from LocationsIndex and compared with marker positions, pack pictures and
 * stored settings. The remaining tests cover the location lookup, late or missing flags and the
 * reward tier kept between openings.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HttpServer.h"
#include "LogCapture.h"
#include "TravelFixture.h"
#include "account/privacy/GeoIpLocation.h"
#include "core/content/AssetManager.h"
#include "platform/net/HttpClient.h"

namespace vellora::testing {
namespace {


// Adds a local HTTP server and a client, so the location lookup runs over a real request with an
// answer the test decides.
class TravelMapTest : public TravelTest {
protected:
    // The first offer once the geo-IP service has answered `country`.
    void ShowAfterGeoIp(const std::string& country) {
        server.Route("/geo", 200, "{\"country\":\"" + country + "\"}");
        scope.Configure({{GeoIpLocation::UrlKey, server.Url("/geo")}});
        GeoIpLocation::Instance();
        // The map is shown after the answer has arrived, as the home country has to be known when
        // the panel starts.
        ASSERT_TRUE(FramesUntil([] { return GeoIpLocation::Country().has_value(); }));
        Show();
    }
    engine::Vector2 HomeAt() { return map.currentLocationIndicator->Rect().anchoredPosition; }
    int ButtonOf(int country) {
        for (std::size_t i = 0; i < map.LocationsIndex().size(); ++i) {
            if (map.LocationsIndex()[i] == country) return static_cast<int>(i);
        }
        return -1;
    }

    testsupport::HttpServer server;
    std::shared_ptr<platform::HttpClient> client = scope.Use<platform::HttpClient>(std::make_shared<platform::HttpClient>());
};

TEST_F(TravelMapTest, TheGeoIpCountryIsHomeOnlyWhenItsNameMatchesExactly) {
    ShowAfterGeoIp("Japan");
    EXPECT_EQ(map.CurrentLocation(), map.countryLocations[TravelData::countries::Japan].Get());
    EXPECT_EQ(HomeAt(), Marker(9));
    // Home is Japan, country 9, so its marker is at (90, 45) and the map must end at (-90, -45)
    // once the glide is over.
    Seconds(3.2);
    EXPECT_EQ(MapAt(), Goal(9));  // the map glides home
}

// The answer contains a space and matches no country name, so home comes from the stored country.
// Nothing is stored here, which gives country 0.
TEST_F(TravelMapTest, AGeoIpNameWithASpaceLeavesHomeToTheLastCountryTravelledTo) {
    ShowAfterGeoIp("South Korea");
    EXPECT_EQ(HomeAt(), Marker(0));  // nothing stored yet: country 0
    EXPECT_EQ(travel.CurrentCountryIndex(), 0);
}

TEST_F(TravelMapTest, AnOfferHasThreeDistinctNamedCountriesAndGoWaitsForAChoice) {
    Store().SetInt(TravelData::CurrentCountryKey, 12);
    Show();
    EXPECT_EQ(HomeAt(), Marker(12));
    // An offer is random, so one draw could be free of duplicates by luck; twelve draws make a
    // repeat far more likely to show. The list is fetched again in each round, since the set-up at
    // the end of the round makes a new offer.
    for (int offer = 0; offer < 12; ++offer) {
        const auto& offered = map.LocationsIndex();
        ASSERT_EQ(offered.size(), 3u);
        EXPECT_EQ(std::set<int>(offered.begin(), offered.end()).size(), 3u) << offer;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(map.locationsText[i]->GetText(), TravelData::CountryNames()[static_cast<std::size_t>(offered[i])]);
        }
        EXPECT_FALSE(map.goButton->Interactable());
        EXPECT_FALSE(map.destination->ActiveSelf());
        map.SetupTravelPanel(RewardType::NoReward);
    }
}

TEST_F(TravelMapTest, ChoosingTheSameButtonAgainLeavesTheMapAndAnotherMovesTheDestinationAndTheGlide) {
    Show();
    map.OnCountrySelect(1);
    EXPECT_TRUE(map.goButton->Interactable());
    EXPECT_TRUE(map.destination->ActiveSelf());
    const int first = map.LocationsIndex()[1];
    EXPECT_EQ(map.destination->Rect().anchoredPosition, Marker(first));
    Seconds(0.3);
    map.OnCountrySelect(1);  // the same button: the glide goes on as it was
    // By now 3.3 seconds have passed since the first press but only 3.0 since the second. The
    // repeated press must not restart the glide or move its goal.
    Seconds(3.0);
    EXPECT_EQ(MapAt(), Goal(first));  // exactly, whatever the last step left
    // Pressing the button again after the map has arrived must not set it moving either.
    map.OnCountrySelect(1);
    Frames(2);
    EXPECT_EQ(MapAt(), Goal(first));

    const int second = map.LocationsIndex()[2];
    map.OnCountrySelect(2);
    EXPECT_EQ(map.destination->Rect().anchoredPosition, Marker(second));
    EXPECT_EQ(map.SelectedCountryIndex(), second);
    EXPECT_TRUE(map.goButton->Interactable());
    Seconds(0.5);
    // The glide to the second country is half a second old here. If it kept running beside the new
    // one, the map could end away from the third country's goal.
    map.OnCountrySelect(0);  // a glide under way gives way to the new one
    const int third = map.LocationsIndex()[0];
    Seconds(3.1);
    EXPECT_EQ(MapAt(), Goal(third));
}

TEST_F(TravelMapTest, GoStoresTheCountryBeforeTheJourneyAndThePhotosAreThreePlacesOfIt) {
    Show();
    map.OnCountrySelect(2);
    const int country = map.LocationsIndex()[2];
    map.OnGoClick();
    EXPECT_EQ(Store().GetInt(TravelData::CurrentCountryKey), country);  // before any frame of the journey
    // Counts the visible transitions, because which vehicle is used is left open; the test needs
    // exactly one during the journey and none afterwards.
    const auto shownTransitions = [&] {
        int shown = 0;
        for (const auto& node : journey.transitionAnimationGOs) shown += node->ActiveSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownTransitions(), 1);
    // At 5.5 seconds the photos are not chosen yet; at 6.5 the transition is gone and three places
    // are there. The checks leave room on both sides of the moment of change.
    Seconds(5.5);
    EXPECT_TRUE(journey.LocationImageIndex().empty());
    Seconds(1.0);
    EXPECT_EQ(shownTransitions(), 0);
    const auto& places = journey.LocationImageIndex();
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(std::set<int>(places.begin(), places.end()).size(), 3u);

    // No player record: the female figure and its photos.
    EXPECT_FALSE(journey.photoClickAnimationGO[0]->ActiveSelf());
    EXPECT_TRUE(journey.photoClickAnimationGO[1]->ActiveSelf());
    // Photos load like flags do, so a few frames pass before their files are compared. The hidden
    // male figure's photos must stay empty.
    Frames(3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(journey.ImagesClicked[1].locationImages[i]->ArtFile(), Picture(TravelData::PlaceKey(country, places[i])));
        EXPECT_EQ(journey.ImagesClicked[0].locationImages[i]->ArtFile(), "");
    }

    // The argument is the position of the photo, and what gets stored is the place shown there:
    // with places 3, 0 and 2, photo 1 stores place 0.
    journey.OnImageSelect(1);
    EXPECT_EQ(travel.CurrentImageIndex(), places[1]);
    EXPECT_EQ(travel.CurrentCountryIndex(), country);
}

TEST_F(TravelMapTest, AMalePlayersJourneyEndsOnTheMaleFigure) {
    VLPlayerData player;
    VLPlayerData::gender(VLPlayerData::Gender::Male);
    // Set before Go, so the player's gender is available when the journey picks its figure.
    journey.playerData = &player;
    Show();
    map.OnCountrySelect(0);
    map.OnGoClick();
    Seconds(6.2);
    EXPECT_TRUE(journey.photoClickAnimationGO[0]->ActiveSelf());
    EXPECT_FALSE(journey.photoClickAnimationGO[1]->ActiveSelf());
}

// Forces the awkward order: the second offer can take its flags from the cache at once, while
// those requested by the first offer may finish later. A late flag must not replace the picture of
// the country now on the button.
TEST_F(TravelMapTest, FlagsOfAnEarlierOfferAreDroppedAndEachButtonShowsItsOwnCountry) {
    Show();  // the first offer's flags are on their way
    // Every flag is at hand for the next offer, so the first offer's arrive after it.
    for (int c = 0; c < TravelData::CountryCount; ++c) {
        AssetManager::Instance().CacheObject(std::make_shared<const platform::Sprite>(platform::Sprite{Picture(TravelData::FlagKey(c))}),
                                             TravelData::FlagKey(c));
    }
    map.SetupTravelPanel(RewardType::NoReward);
    Frames(3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(FlagShown(i), Picture(TravelData::FlagKey(map.LocationsIndex()[i]))) << i;
    }
}

// The tier is kept in the settings between openings. Opening with NoReward leaves it alone, and so
// does a tier of another mini-game such as DressupV3.
TEST_F(TravelMapTest, AnOpenedMapKeepsAPaidTierAndOnlyATravelTierIsKept) {
    Show();
    EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), std::nullopt);
    map.SetupTravelPanel(RewardType::TravelV2);
    map.SetupTravelPanel(RewardType::NoReward);  // opened again from the hub before the post went out
    EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), RewardType::TravelV2);
    map.SetupTravelPanel(RewardType::DressupV3);
    EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), RewardType::TravelV2);
    // These values are written straight to the store, past the panel's own check, so reading has
    // to reject a number that is not a travel tier by itself.
    for (int stored : {15, 20, 12, -1, 99}) {
        Store().SetInt(TravelCatalogue::VerifiedRewardTypeKey, stored);
        EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), std::nullopt) << stored;
    }
}

class TravelPackMissingTest : public TravelTest {
protected:
    TravelPackMissingTest() : TravelTest(false) {}
};

TEST_F(TravelPackMissingTest, AFlagThatDoesNotLoadIsLoggedAndTheButtonKeepsItsPicture) {
    // Capturing starts before the map is shown, because the failed loads are logged while its
    // frames run.
    testsupport::LogCapture log;
    Show();
    Frames(3);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(FlagShown(i), "kept.svg");
    EXPECT_TRUE(log.Contains("Failed to load addressable with key: " + TravelData::FlagKey(map.LocationsIndex()[0]) + "!"));
}

}  // namespace
}  // namespace vellora::testing
