/*
 * Plays the journey as a timed routine and then offers photos of the country. A set-up hides the
 * figures and transitions, stops a routine still running and starts a new one; when the time is
 * up, the figure for the player's gender shows and its images are filled with picked places.
 * `locationImageIndex` joins the two halves: it is filled with the photos and read on a tap,
 * turning a button number into a place index. That place is stored before the compose panel is set
 * up.
 */
#include "minigames/travel/TravelAnimationManager.h"

#include <algorithm>

#include "core/events/EventManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "minigames/travel/TravelData.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

void Active(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// The vehicle crosses its transition from one side to the other while it plays.
void Cross(engine::Node& vehicle, float seconds) {
    // A tween left from an earlier journey would otherwise go on moving the same vehicle.
    engine::Tween::KillAll(vehicle);
    const float width = vehicle.Parent() ? vehicle.Parent()->Rect().sizeDelta.x : 0.0f;
    // A parent 800 wide moves the vehicle from -400 to 400; with no parent or no width the span is
    // 1, from -0.5 to 0.5.
    const float span = std::max(width, 1.0f);
    engine::Ref<engine::Node> moving(&vehicle);
    engine::Tween::Value(vehicle, -span * 0.5f, span * 0.5f, seconds, engine::Ease::Linear, [moving](float x) {
        if (moving) moving->Rect().anchoredPosition.x = x;
    });
}

}  // namespace

int TravelAnimationManager::GenderIndex() const {
    return playerData && VLPlayerData::gender() == VLPlayerData::Gender::Male ? 0 : 1;
}

void TravelAnimationManager::SetupTravelAnimationPanel() {
    for (const auto& figure : photoClickAnimationGO) Active(figure, false);
    for (const auto& animation : transitionAnimationGOs) Active(animation, false);
    // Raised before the new transition starts, so photos still loading for the previous journey
    // stop matching at once and not only when new ones are requested.
    ++setup;
    if (transition) StopRoutine(*transition);
    transition.reset();
    const int count = static_cast<int>(transitionAnimationGOs.size());
    // With no transitions the choice is -1; the routine then shows none but still waits the full
    // time before the photos.
    const int chosen = count > 0 ? engine::Random::Current().NextInt(0, count) : -1;
    if (const engine::RoutineHandle handle = StartRoutine(Transition(chosen))) transition = handle;
}

engine::Routine TravelAnimationManager::Transition(int chosen) {
    if (chosen >= 0) {
        Active(transitionAnimationGOs[static_cast<std::size_t>(chosen)], true);
        // The vehicle list may be shorter than the transitions or hold an unset entry; the
        // transition then plays without a crossing sprite.
        if (static_cast<std::size_t>(chosen) < transitionVehicles.size() && transitionVehicles[static_cast<std::size_t>(chosen)]) {
            Cross(*transitionVehicles[static_cast<std::size_t>(chosen)], TransitionTime);
        }
    }
    co_await engine::WaitForSeconds{TransitionTime};
    if (chosen >= 0) Active(transitionAnimationGOs[static_cast<std::size_t>(chosen)], false);
    Active(photoClickAnimationGO[static_cast<std::size_t>(GenderIndex())], true);
    SetupLocationImages();
}

void TravelAnimationManager::SetupLocationImages() {
    if (!travelData) {
        engine::Log::Error("The travel photos have no travel content");
        return;
    }
    const int country = travelData->CurrentCountryIndex();
    const auto& cities = travelData->AllCities();
    if (country < 0 || static_cast<std::size_t>(country) >= cities.size()) {
        engine::Log::Error("No travel country " + std::to_string(country) + " to take photos in");
        // An empty list makes OnImageSelect refuse every button, so none can resolve to a place
        // picked for an earlier country.
        locationImageIndex.clear();
        return;
    }
    const int places = static_cast<int>(cities[static_cast<std::size_t>(country)].Place.size());
    locationImageIndex = TravelData::Pick(noOfChoices, places, TravelData::LocationCycleKey);
    const auto& images = ImagesClicked[static_cast<std::size_t>(GenderIndex())].locationImages;
    // Image i shows the place at position i of the picks, the pairing OnImageSelect relies on.
    // Picks beyond the available images are not drawn.
    for (std::size_t i = 0; i < locationImageIndex.size() && i < images.size(); ++i) {
        engine::Ref<engine::Image> image = images[i];
        travelData->SetPlaceImage(country, locationImageIndex[i], engine::Guard(*this, [this, image, asked = setup](auto sprite) {
            // A photo of an earlier journey would show a place the button no longer stands for.
            if (asked != setup || !image || !sprite) return;
            image->SetArtFile(sprite->file);
        }));
    }
}

void TravelAnimationManager::OnImageSelect(int buttonIndex) {
    if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= locationImageIndex.size()) {
        engine::Log::Error("No photo " + std::to_string(buttonIndex) + " is offered");
        return;
    }
    if (auto* events = EventManager::Instance()) events->TriggerEvent(EVENTS::ON_TRAVEL_PHOTO_SELECTED);
    // Button numbers are not place indexes: with picks 4, 0 and 2, button 1 stores place 0.
    // Storing comes before the set-up event below, so its listeners find the new place.
    if (travelData) travelData->CurrentImageIndex(locationImageIndex[static_cast<std::size_t>(buttonIndex)]);
    if (auto* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::UploadImagePanel, false);
    }
    if (UploadImagePanelManager::onSetupUploadPanelManager.ListenerCount() > 0) {
        UploadImagePanelManager::onSetupUploadPanelManager.Invoke(UserPostType::travel, nullptr);
    }
}

}  // namespace vellora
