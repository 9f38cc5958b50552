/*
 * Builds an old travel flow as a column of four screens: the map with flag buttons, the journey,
 * the arrival and the photos. LocationSelect holds the picked country, Travel_DataFlow the travel
 * data and pictures, and Screens_handler the four screens. Only the map is active at first. The go
 * button writes the country's name into the arrival and then starts the journey. BuildMap has to
 * run before that button is wired, because it fills the fields of LocationSelect.
 */
#include "scenes/mainmenu/developer/OldTravelPrototypeBuilder.h"

#include <string>

#include "core/util/Randomizer.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "prototypes/LocationSelect.h"
#include "prototypes/Screens_handler.h"
#include "prototypes/Travel_DataFlow.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/SelectCountryPanelBuilder.h"

namespace vellora {
namespace {

constexpr const char* MapArt = "travel/map.svg";
constexpr const char* MarkerArt = "travel/marker.svg";
constexpr const char* HomeArt = "travel/home.svg";
constexpr const char* SkyArt = "travel/sky.svg";
constexpr const char* DestinationArt = "travel/destination.svg";
constexpr const char* PhotographerArt = "travel/photographer-female.svg";
constexpr const char* WayArt[] = {"travel/plane.svg", "travel/train.svg", "travel/boat.svg"};
constexpr float ViewHeight = 360.0f;
constexpr float MarkerSize = 28.0f;
constexpr float PlayerSize = 48.0f;
constexpr engine::Vector2 FlagSize{96.0f, 64.0f};
constexpr float PhotoSize = 150.0f;

const Theme& Look() { return Theme::Current(); }

// Places a picture of a fixed size; `at` is an offset from the node's anchor and is zero when left
// out.
engine::Node& Art(engine::Node& parent, const std::string& name, const char* art, engine::Vector2 size,
                  engine::Vector2 at = {}) {
    engine::Node& node = parent.AddChild(name);
    node.Rect().sizeDelta = size;
    node.Rect().anchoredPosition = at;
    node.AddComponent<engine::Image>().SetArtFile(art);
    return node;
}

engine::Node& View(engine::Node& content, const std::string& name) {
    engine::Node& view = content.AddChild(name);
    UiFactory::Sized(view, -1.0f, ViewHeight);
    UiFactory::Box(view, Look().palette.at("info"));
    // Cuts off what reaches beyond the view, so a map larger than its window does not cover the
    // rest of the page.
    view.AddComponent<engine::RectMask>();
    return view;
}

// The map in its view: children 0 to 2 the picture, the player and the player's country, then a hidden
// marker named after each country; under it the three flag buttons and the go button.
engine::Node& BuildMap(engine::Node& content, LocationSelect& select, const TravelData& travel) {
    engine::Node& mapview = content.AddChild("MapView");
    UiFactory::Column(mapview, Look().spacing.medium).SetChildAlignment(engine::Alignment::UpperCenter);
    engine::Node& map = View(mapview, "Viewport").AddChild("Map");
    // The size comes from the same class as the marker positions, so picture and markers share one
    // scale.
    map.Rect().sizeDelta = {SelectCountryPanelBuilder::MapWidth, SelectCountryPanelBuilder::MapHeight};
    UiFactory::Fill(map, "Picture").AddComponent<engine::Image>().SetArtFile(MapArt);
    // Keeps the index usable for the city list: -1 becomes 0, and a value of CountryCount or more
    // becomes the last country.
    const int home = std::clamp(travel.CurrentCountryIndex(), 0, TravelData::CountryCount - 1);
    const engine::Vector2 at = SelectCountryPanelBuilder::MarkerPosition(home);
    select.Player = &Art(map, "Player", HomeArt, {PlayerSize, PlayerSize}, at);
    // The name is centred on the player's x and placed one PlayerSize, 48 units, below the
    // player's y.
    engine::Node& name = UiFactory::Pinned(map, "PlayerCountry", {0.5f, 0.5f}, {240.0f, 32.0f}, {at.x, at.y - PlayerSize});
    UiFactory::Label(name, travel.AllCities()[static_cast<std::size_t>(home)].Countryname, TextStyle::Caption,
                     Look().card.titleColor);
    // With the picture, player and name made first, the marker of country c is child 3 + c of the
    // map, so country 0 is child 3. A node added before this loop would shift them.
    for (int c = 0; c < TravelData::CountryCount; ++c) {
        Art(map, travel.AllCities()[static_cast<std::size_t>(c)].Countryname, MarkerArt, {MarkerSize, MarkerSize},
            SelectCountryPanelBuilder::MarkerPosition(c))
            .SetActive(false);
    }
    select.Map = &map;

    engine::Node& flags = mapview.AddChild("Countries");
    UiFactory::Row(flags, Look().spacing.large).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(flags, -1.0f, FlagSize.y);
    // The number of flags follows the size of locationButton, so no slot is left without a button.
    for (std::size_t i = 0; i < select.locationButton.size(); ++i) {
        engine::Node& button = flags.AddChild("Country" + std::to_string(i));
        UiFactory::Sized(button, FlagSize.x, FlagSize.y);
        // The image gets no art here; it is only the place for a flag.
        button.AddComponent<engine::Image>();
        select.locationButton[i] = &button.AddComponent<engine::Button>();
    }
    engine::Node& go = mapview.AddChild("Go");
    UiFactory::Button(go, ButtonKind::Primary, "Go");
    // The button component sits on this node, so the node's active state shows or hides the whole
    // button.
    go.SetActive(false);
    select.goButton = &go;
    return mapview;
}

// The journey: one of three ways, then the arrival (children of its first child).
engine::Node& BuildJourney(engine::Node& content) {
    engine::Node& journey = content.AddChild("Journey");
    UiFactory::Column(journey, 0.0f);
    // Must stay the journey's first child. Its own children are then the three ways at 0 to 2, in
    // the order of WayArt, and the arrival at 3.
    engine::Node& ways = View(journey, "Ways");
    for (std::size_t w = 0; w < 3; ++w) {
        engine::Node& way = UiFactory::Fill(ways, "Way" + std::to_string(w));
        // The sky is added before the vehicle, so the vehicle is drawn over it.
        UiFactory::Fill(way, "Sky").AddComponent<engine::Image>().SetArtFile(SkyArt);
        Art(way, "Vehicle", WayArt[w], {220.0f, 160.0f});
        way.SetActive(false);
    }
    engine::Node& arrived = UiFactory::Fill(ways, "Arrived");
    Art(arrived, "Destination", DestinationArt, {160.0f, 160.0f});
    arrived.SetActive(false);
    journey.SetActive(false);
    return journey;
}

}  // namespace

void OldTravelPrototypeBuilder::Build(engine::Node& content) {
    // A reference to the loaded catalogue, not a copy: the map and the data flow work on the same
    // travel data.
    TravelData& travel = GameDataAssets::Travel().catalogue;
    auto& select = content.AddComponent<LocationSelect>();
    auto& flow = content.AddComponent<Travel_DataFlow>();
    auto& screens = content.AddComponent<Screens_handler>();
    flow.travelExceldataImporter = &travel;
    flow.LocationSelectUI = &select;
    flow.Randomizer = &content.AddComponent<Randomizer>();

    engine::Node& mapview = BuildMap(content, select, travel);
    engine::Node& journey = BuildJourney(content);
    flow.MapCanvas = &mapview;
    flow.AnimationCanvas = &journey;

    // The arrival, revealed piece by piece: the place, the marker, the country's name, the photographer.
    engine::Node& arrival = View(content, "Arrival");
    // The children are made in a fixed order: ground 0, marker 1, name 2, photographer 3. Keep it
    // when adding pieces, as the arrival is revealed piece by piece.
    UiFactory::Fill(arrival, "Ground").AddComponent<engine::Image>().SetArtFile(SkyArt);
    Art(arrival, "Marker", DestinationArt, {96.0f, 96.0f}, {0.0f, 80.0f});
    engine::Text& country = UiFactory::Label(UiFactory::Pinned(arrival, "Name", {0.5f, 0.5f}, {400.0f, 48.0f}),
                                             "", TextStyle::Title, Look().card.titleColor);
    Art(arrival, "Photographer", PhotographerArt, {160.0f, 200.0f}, {0.0f, -70.0f});
    arrival.SetActive(false);

    engine::Node& photos = content.AddChild("Photos");
    UiFactory::Row(photos, Look().spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(photos, -1.0f, PhotoSize);
    // One photo per slot of placeImages; the images start without art and the flow holds the
    // pointers to them.
    for (std::size_t j = 0; j < flow.placeImages.size(); ++j) {
        engine::Node& photo = photos.AddChild("Photo" + std::to_string(j));
        UiFactory::Sized(photo, PhotoSize, PhotoSize);
        flow.placeImages[j] = &photo.AddComponent<engine::Image>();
    }
    photos.SetActive(false);

    screens.TravelDataFlow = &flow;
    screens.mapview = &mapview;
    screens.AnimationPannel = &journey;
    screens.LocationPannel = &arrival;
    screens.ImageSelectionpannel = &photos;
    // The button is fetched back from the node that BuildMap stored, so this line needs both the
    // node and its Button to exist.
    select.goButton->GetComponent<engine::Button>()->onClick.AddListener(
        engine::Guard(screens, [&screens, &flow, &select, &country] {
            const int chosen = select.index;
            // Only indexes 0 to 2 name one of the current countries; for another value, such as
            // -1, the name keeps its earlier text. It is set before the screens change, so it is
            // ready when the arrival appears.
            if (chosen >= 0 && chosen < 3) country.SetText(flow.CurrentCountries[static_cast<std::size_t>(chosen)]);
            screens.LoadAnimationPannel();
            flow.LoadAnimations();
        }));
}

}  // namespace vellora
