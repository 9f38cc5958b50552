/*
 * Builds the travel map page and, in a later step, joins it to the rest of the menu. Build puts
 * the manager on a page that is switched off, and two helpers fill the manager's map, marker, flag
 * and label slots as they create the nodes. Connect is separate because it needs the journey and
 * the compose panel, and looks for the hub beside the latter. The map, the compose panel, the post
 * queue and the reward player are all pointed at one catalogue in GameDataAssets, so they share
 * the same travel data.
 */
#include "scenes/mainmenu/panels/SelectCountryPanelBuilder.h"

#include <array>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "minigames/travel/TravelAnimationManager.h"
#include "minigames/travel/TravelPanelManager.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/hub/UploadButtonManager.h"
#include "posting/hub/UploadPanelManager.h"
#include "posting/payout/VLRewardPlayer.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/TutorialOverlayBuilder.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/UploadPanelBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/TutorialEventHandler.h"
#include "shell/widgets/SingleButtonManager.h"
#include "shell/widgets/SingleButtonSelector.h"

namespace vellora {

namespace {

constexpr const char* MapArt = "travel/map.svg";
constexpr const char* MarkerArt = "travel/marker.svg";
constexpr const char* HomeArt = "travel/home.svg";
constexpr const char* DestinationArt = "travel/destination.svg";
constexpr float ViewportHeight = 360.0f;
constexpr float MarkerSize = 28.0f;
constexpr float IndicatorSize = 48.0f;
constexpr float FlagSize = 64.0f;
constexpr float CountryHeight = 84.0f;

// Where each country's marker stands on the map picture, as fractions of it from its top-left corner, in the
// order of TravelData::countries.
constexpr std::array<std::array<float, 2>, TravelData::CountryCount> Spots{{
    {0.92f, 0.6883f},
    {0.38f, 0.6272f},
    {0.8233f, 0.2783f},
    {0.5444f, 0.2456f},
    {0.5065f, 0.2286f},
    {0.5658f, 0.2889f},
    {0.7144f, 0.3411f},
    {0.7967f, 0.5344f},
    {0.5347f, 0.2672f},
    {0.8881f, 0.3017f},
    {0.2247f, 0.3922f},
    {0.5511f, 0.6883f},
    {0.8528f, 0.2911f},
    {0.4897f, 0.2756f},
    {0.7792f, 0.4233f},
    {0.5806f, 0.2722f},
    {0.6536f, 0.36f},
    {0.4997f, 0.2139f},
    {0.2944f, 0.2739f},
    {0.7939f, 0.3833f},
}};

const Theme& Look() { return Theme::Current(); }

// Adds a square picture to the map. `at` is an offset from the middle of the map, the measure
// MarkerPosition returns, so {} means the centre.
engine::Node& Spot(engine::Node& map, const std::string& name, const char* art, float size, engine::Vector2 at) {
    engine::Node& node = map.AddChild(name);
    node.Rect().sizeDelta = {size, size};
    node.Rect().anchoredPosition = at;
    node.AddComponent<engine::Image>().SetArtFile(art);
    return node;
}

void BuildMap(engine::Node& content, TravelPanelManager& manager) {
    engine::Node& viewport = content.AddChild("Viewport");
    UiFactory::Sized(viewport, -1.0f, ViewportHeight);
    // The sea goes on past the map's edges, where a marker near them is brought to the middle.
    UiFactory::Box(viewport, Look().palette.at("info"));
    // The map is 1000 units high and the viewport 360, so without the mask the rest of the map
    // would be drawn over the page.
    viewport.AddComponent<engine::RectMask>();
    engine::Node& map = viewport.AddChild("Map");
    map.Rect().sizeDelta = {SelectCountryPanelBuilder::MapWidth, SelectCountryPanelBuilder::MapHeight};
    map.AddComponent<engine::Image>().SetArtFile(MapArt);
    // One number serves as marker name, enum value and index into Spots, so the enum has to run
    // from 0 without gaps and in the order of that table.
    for (int c = 0; c < TravelData::CountryCount; ++c) {
        manager.countryLocations[static_cast<TravelData::countries>(c)] =
            &Spot(map, "Marker" + std::to_string(c), MarkerArt, MarkerSize, SelectCountryPanelBuilder::MarkerPosition(c));
    }
    // Neither this node nor the destination gets a real place here: both start at the map's
    // centre, and the destination is hidden as well.
    manager.currentLocationIndicator = &Spot(map, "Home", HomeArt, IndicatorSize, {});
    engine::Node& destination = Spot(map, "Destination", DestinationArt, IndicatorSize, {});
    destination.SetActive(false);
    manager.destination = &destination;
    manager.Map = &map;
}

// Makes as many choices as the manager has image slots. Index i means the same choice in the
// manager's images, in its texts and in the selector's list, so all three have to be filled in
// step.
void BuildCountries(engine::Node& content, TravelPanelManager& manager) {
    engine::Node& countries = content.AddChild("Countries");
    UiFactory::Column(countries, Look().spacing.small);
    auto& selector = countries.AddComponent<SingleButtonSelector>();
    manager.singleButtonSelector = &selector;
    for (std::size_t i = 0; i < manager.locationSelectionImages.size(); ++i) {
        engine::Node& node = countries.AddChild("Country" + std::to_string(i));
        UiFactory::Sized(node, -1.0f, CountryHeight);
        node.AddComponent<engine::Image>().SetSprite(Look().card.sprite);
        UiFactory::Row(node, Look().spacing.medium, engine::Padding::All(Look().spacing.small))
            .SetChildAlignment(engine::Alignment::MiddleLeft);
        auto& option = node.AddComponent<SingleButtonManager>();
        option.button = &node.AddComponent<engine::Button>();
        engine::Node& chosen = UiFactory::Fill(node, "Chosen");
        // A copy of the palette's colour, so lowering its opacity leaves the theme as it is.
        engine::Color tint = Look().palette.at("primary");
        tint.a = 0.25f;
        UiFactory::Box(chosen, tint);
        // The button lays its children out in a row; without this the tint would take a place
        // beside the flag and the label instead of covering the button.
        chosen.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        chosen.SetActive(false);
        option.selectionIndicator = &chosen;
        // The flag and the text below start empty and are reached later through these slots.
        manager.locationSelectionImages[i] = &UiFactory::Icon(node, "Flag", "", FlagSize);
        engine::Node& label = node.AddChild("Label");
        manager.locationsText[i] = &UiFactory::Label(label, "", TextStyle::Heading, Look().card.titleColor,
                                                     engine::TextAlignment::MiddleLeft);
        UiFactory::Flexible(label, 1.0f, -1.0f);
        selector.buttonItems.emplace_back(&option);
    }
}

}  // namespace

// The table counts right and down from the top-left corner, the result right and up from the
// middle, which is why the subtraction is turned round for y. Country 0 at {0.92, 0.6883} gives
// 0.42 * 2000 = 840 and -0.1883 * 1000 = -188.3. A number outside the table makes `at` throw
// std::out_of_range; a negative one turns into a huge index and ends the same way.
engine::Vector2 SelectCountryPanelBuilder::MarkerPosition(int country) {
    const auto& spot = Spots.at(static_cast<std::size_t>(country));
    return {(spot[0] - 0.5f) * MapWidth, (0.5f - spot[1]) * MapHeight};
}

TravelPanelManager& SelectCountryPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                     VLNavigationSystem&) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Where to?", true);
    // The map makes its offer whenever it is shown: not before it is built.
    page.node.SetActive(false);
    auto& manager = page.node.AddComponent<TravelPanelManager>();
    manager.travelData = &GameDataAssets::Travel().catalogue;
    manager.travelTutorialSO = GameDataAssets::Travel().mapTutorial;
    // Back and close both call the manager and not the navigation system, so there is one way of
    // leaving the map. The back button is wired only if the header has one.
    if (page.header.back) {
        page.header.back->onClick.AddListener(engine::Guard(manager, [&manager] { manager.CloseCountrySelectionPanel(); }));
    }
    UiFactory::CloseButton(page.header.node)
        .onClick.AddListener(engine::Guard(manager, [&manager] { manager.CloseCountrySelectionPanel(); }));

    UiFactory::Label(page.content.AddChild("Prompt"), "Choose your next destination", TextStyle::Body,
                     Look().card.titleColor);
    BuildMap(page.content, manager);
    BuildCountries(page.content, manager);
    engine::Button& go = UiFactory::Button(page.content.AddChild("GoButton"), ButtonKind::Primary, "Go");
    // No country is chosen yet, so the button starts out not answering taps; the manager holds it
    // from here on.
    go.SetInteractable(false);
    manager.goButton = &go;
    // The page is still switched off at this point, and showing it is left to the code that opens
    // it.
    return manager;
}

// Call this when the hub already stands under the same parent node as the compose panel. If the
// hub or the hotspots are not found, only the tutorial's target is left unset; the travel data is
// handed out all the same.
void SelectCountryPanelBuilder::Connect(VLNavigationSystem& navigation, TravelPanelManager& map, TravelAnimationManager& journey,
                                        UploadImagePanelManager& compose) {
    TravelData& travel = GameDataAssets::Travel().catalogue;
    map.travelAnimationManager = &journey;
    compose.travelData = &travel;
    // A compose panel may have no picture constructor; it still gets the catalogue itself.
    if (compose.postImageConstructor) compose.postImageConstructor->travelData = &travel;
    PostQueueManager::Instance().travelData = &travel;
    // The hub's travel tutorial points at the hub's Travel button.
    engine::Node* screen = compose.GetNode().Parent();
    // The hub is looked up beside the compose panel under the name the navigation system keeps for
    // it. A null at one step is passed on to the next, so the test below covers them all.
    engine::Node* hubNode = screen ? screen->Find(navigation.PanelName[static_cast<int>(VLNavigationSystem::PanelType::UploadPanel)]) : nullptr;
    UploadPanelManager* hub = hubNode ? hubNode->GetComponent<UploadPanelManager>() : nullptr;
    TutorialEventHandler* hotspots = TutorialOverlayBuilder::Hotspots(compose.GetNode());
    // Entry 2 of the hub's buttons goes into hotspot 3 (TravelHotspot). The two numbers count
    // different lists and need not match.
    if (hub && hotspots && hub->uploadButtons[2]) {
        hotspots->sceneHotspotIdButton[UploadPanelBuilder::HotspotPanel][TravelHotspot] = hub->uploadButtons[2]->actionButton;
    }
}

// Leaves everything as it is when `services` has no reward player.
void SelectCountryPanelBuilder::ConnectServices(engine::Node& services) {
    if (auto* player = services.GetComponent<VLRewardPlayer>()) player->travelData = &GameDataAssets::Travel().catalogue;
}

}  // namespace vellora
