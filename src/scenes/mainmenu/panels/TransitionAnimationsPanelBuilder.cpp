/*
 * Builds the journey page, whose stage holds a hidden scene for each way of travelling and a
 * hidden photographer for each gender. Build puts a TravelAnimationManager on the page and gives
 * it the travel catalogue and the player's data. BuildTransitions and BuildFigure then fill the
 * stage and store each node they make in the manager, which gets the photo taps too. The tables at
 * the top set the order, and so the indexes, by which the manager's lists are filled.
 */
#include "scenes/mainmenu/panels/TransitionAnimationsPanelBuilder.h"

#include <array>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "minigames/travel/TravelAnimationManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

constexpr float StageHeight = 560.0f;
constexpr float FigureHeight = 300.0f;
constexpr float PhotoSize = 150.0f;
constexpr const char* FrameArt = "travel/photo-frame.svg";

struct Journey {
    const char* name;
    const char* backdrop;
    const char* vehicle;
    float height;            // of the vehicle's path, from the middle of the stage
    engine::Vector2 size;    // the vehicle's, in the shape of its picture
};
// The order is that of the manager's transition lists: 0 is the plane, 1 the train, 2 the boat.
// With a stage 560 high, the middle is 280 above its lower edge, so the train's -150 puts its path
// 130 above that edge.
constexpr std::array<Journey, 3> Journeys{{
    {"Plane", "travel/sky.svg", "travel/plane.svg", 90.0f, {192.0f, 84.0f}},
    {"Train", "travel/rails.svg", "travel/train.svg", -150.0f, {312.0f, 90.0f}},
    {"Boat", "travel/sea.svg", "travel/boat.svg", -60.0f, {180.0f, 132.0f}},
}};
// Figures and FigureArt share one index, 0 for male and 1 for female, which also picks the place
// in the manager's ImagesClicked and photoClickAnimationGO.
constexpr std::array<const char*, 2> Figures{"Male", "Female"};
constexpr std::array<const char*, 2> FigureArt{"travel/photographer-male.svg", "travel/photographer-female.svg"};

const Theme& Look() { return Theme::Current(); }

void BuildTransitions(engine::Node& stage, TravelAnimationManager& manager) {
    for (const Journey& journey : Journeys) {
        engine::Node& node = UiFactory::Fill(stage, journey.name);
        node.AddComponent<engine::Image>().SetArtFile(journey.backdrop);
        engine::Node& vehicle = node.AddChild("Vehicle");
        vehicle.Rect().sizeDelta = journey.size;
        vehicle.Rect().anchoredPosition = {0.0f, journey.height};
        vehicle.AddComponent<engine::Image>().SetArtFile(journey.vehicle);
        // The scenes all fill the same stage, so each starts hidden or they would cover one
        // another.
        node.SetActive(false);
        // The two lists grow together, so entry i of one holds the vehicle of entry i of the
        // other.
        manager.transitionAnimationGOs.emplace_back(&node);
        manager.transitionVehicles.emplace_back(&vehicle);
    }
}

void BuildFigure(engine::Node& stage, std::size_t gender, TravelAnimationManager& manager) {
    engine::Node& figure = UiFactory::Fill(stage, Figures[gender]);
    UiFactory::Column(figure, Look().spacing.medium, engine::Padding::All(Look().spacing.medium))
        .SetChildAlignment(engine::Alignment::UpperCenter);
    UiFactory::Label(figure.AddChild("Prompt"), "Pick the photo to post", TextStyle::Heading, Look().card.titleColor);
    engine::Node& photos = figure.AddChild("Photos");
    UiFactory::Sized(photos, -1.0f, PhotoSize);
    UiFactory::Row(photos, Look().spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
    // The manager's own list sets the number of photos; the loop fills places that exist already
    // and adds none.
    for (std::size_t i = 0; i < manager.ImagesClicked[gender].locationImages.size(); ++i) {
        engine::Node& photo = photos.AddChild("Photo" + std::to_string(i));
        UiFactory::Sized(photo, PhotoSize, PhotoSize);
        UiFactory::HitArea(photo);
        engine::Node& picture = UiFactory::Fill(photo, "Picture", engine::Padding::All(10.0f));
        manager.ImagesClicked[gender].locationImages[i] = &picture.AddComponent<engine::Image>();
        // Added after the picture, the frame lies over it; the picture's inset of 10 leaves it 130
        // of the 150 units.
        UiFactory::Fill(photo, "Frame").AddComponent<engine::Image>().SetArtFile(FrameArt);
        // A copy for the listener to keep, since the loop's counter is gone by the time of a tap.
        const int index = static_cast<int>(i);
        // Only the photo's number is passed, not the figure's: "Photo1" of either figure calls
        // OnImageSelect(1).
        photo.AddComponent<engine::Button>().onClick.AddListener(
            engine::Guard(manager, [&manager, index] { manager.OnImageSelect(index); }));
    }
    engine::Node& person = figure.AddChild("Figure");
    // The width is three quarters of the height, 225 for 300.
    UiFactory::Sized(person, FigureHeight * 0.75f, FigureHeight);
    person.AddComponent<engine::Image>().SetArtFile(FigureArt[gender]);
    figure.SetActive(false);
    manager.photoClickAnimationGO[gender] = &figure;
}

}  // namespace

TravelAnimationManager& TransitionAnimationsPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                                VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, "On the way", true);
    auto& manager = page.node.AddComponent<TravelAnimationManager>();
    manager.travelData = &GameDataAssets::Travel().catalogue;
    manager.playerData = &GameDataAssets::PlayerData();
    if (page.header.back) {
        page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] {
            // Back goes straight through the navigation, not the manager, so the guard is tied to
            // the object the listener uses.
            navigation.ShowPanel(VLNavigationSystem::PanelType::SelectCountryPanel);
        }));
    }
    engine::Node& stage = page.content.AddChild("Stage");
    UiFactory::Sized(stage, -1.0f, StageHeight);
    // Clips the stage's children to its rectangle, so a vehicle beyond an edge is not drawn over
    // the rest of the page.
    stage.AddComponent<engine::RectMask>();
    BuildTransitions(stage, manager);
    for (std::size_t gender = 0; gender < Figures.size(); ++gender) BuildFigure(stage, gender, manager);
    return manager;
}

}  // namespace vellora
