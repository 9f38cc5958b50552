/*
 * Runs the country choice of the travel map. Enabling the panel makes a new offer: the map glides
 * to the player's location, the buttons get names and flags, and Go stays locked until a button is
 * picked. A pick turns the button number into a catalogue index through `locationsIndex`, moves
 * the destination marker and replaces the running glide; Go stores that index and starts the
 * transition. The home country comes from a geo-IP answer that may arrive before or after the
 * first offer, with the stored country as the fallback. The kept verified tier lives in the
 * settings, so it does not depend on this object.
 */
#include "minigames/travel/TravelPanelManager.h"

#include <cmath>

#include "account/privacy/GeoIpLocation.h"
#include "core/events/EventManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/travel/TravelAnimationManager.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/TutorialController.h"
#include "shell/widgets/SingleButtonSelector.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

constexpr float GoalTolerance = 0.00001f;

// A plain range test, so it relies on TravelV1 to TravelV4 being consecutive values of RewardType.
bool IsVerifiedTravelTier(int type) {
    return type >= static_cast<int>(RewardType::TravelV1) && type <= static_cast<int>(RewardType::TravelV4);
}

engine::Vector2 Lerp(engine::Vector2 from, engine::Vector2 to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

bool Near(engine::Vector2 a, engine::Vector2 b) {
    return std::fabs(a.x - b.x) <= GoalTolerance && std::fabs(a.y - b.y) <= GoalTolerance;
}

}  // namespace

std::optional<RewardType> TravelPanelManager::KeptVerifiedTier() {
    const int type = platform::Settings::Current().GetInt(TravelCatalogue::VerifiedRewardTypeKey,
                                                          static_cast<int>(RewardType::NoReward));
    if (!IsVerifiedTravelTier(type)) return std::nullopt;
    return static_cast<RewardType>(type);
}

void TravelPanelManager::KeepVerifiedTier(RewardType rewardType) {
    if (!IsVerifiedTravelTier(static_cast<int>(rewardType))) return;
    platform::Settings::Current().SetInt(TravelCatalogue::VerifiedRewardTypeKey, static_cast<int>(rewardType));
}

void TravelPanelManager::Start() {
    if (singleButtonSelector) {
        singleButtonSelector->OnSelectionChanged = engine::Guard(*this, [this](int index) { OnCountrySelect(index); });
    }
    StartRoutine(InitialSetup());
}

void TravelPanelManager::OnEnable() {
    // NoReward leaves a tier that was kept before the map opened untouched, so showing the map
    // does not lose a paid upload.
    SetupTravelPanel(RewardType::NoReward);
    CheckForTutorial();
}

engine::Routine TravelPanelManager::InitialSetup() {
    engine::WaitUntil answered{[] { return GeoIpLocation::Country().has_value() && !GeoIpLocation::Country()->empty(); }};
    co_await answered;
    ReadGeoIp();
}

// Takes the answer at most once: the flag is set before the name is compared, so an unknown
// country is not looked up again. The position in CountryNames doubles as the enum value. Without
// a marker for the match, `currentLocation` stays as it was.
void TravelPanelManager::ReadGeoIp() {
    const auto& country = GeoIpLocation::Country();
    if (geoIpRead || !country || country->empty()) return;
    geoIpRead = true;
    // Only the exact name of a country counts ("South Korea" is not "SouthKorea").
    const auto& names = TravelData::CountryNames();
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (*country != names[c]) continue;
        if (engine::Node* marker = Marker(static_cast<int>(c))) currentLocation = marker;
        return;
    }
}

void TravelPanelManager::SetupTravelPanel(RewardType rewardType) {
    // Kept before the content check, so a paid tier is stored even when no offer can be made.
    KeepVerifiedTier(rewardType);
    if (!travelData) {
        engine::Log::Error("The travel map has no travel content");
        return;
    }
    // The map may be shown before it has started: an answer already there counts for this offer.
    ReadGeoIp();
    // Raised before the flags are requested, since each request captures the number to compare
    // with when its flag arrives.
    ++offer;
    if (singleButtonSelector) singleButtonSelector->DeselectAll();
    if (destination) destination->SetActive(false);
    // Forgets the last button, because the same button number may name another country in the new
    // offer and must count as a fresh pick.
    _previousSelection = -1;
    selectedCountryIndex = -1;
    if (goButton) goButton->SetInteractable(false);
    SetFocusToCurrentLocation();
    SetupLocationSelectionButtons();
}

// A location already known, from geo-IP or an earlier offer, wins over the stored country. A
// stored index of -1 finds no marker; if nothing else is known, the number itself goes into the
// log and the map stays where it is.
void TravelPanelManager::SetFocusToCurrentLocation() {
    const int last = travelData->CurrentCountryIndex();
    if (!currentLocation) {
        if (engine::Node* marker = Marker(last)) currentLocation = marker;
    }
    if (!currentLocation) {
        const auto& cities = travelData->AllCities();
        const std::string name = last >= 0 && static_cast<std::size_t>(last) < cities.size()
                                     ? cities[static_cast<std::size_t>(last)].Countryname
                                     : std::to_string(last);
        engine::Log::Error(NoMarkerError + name);
        return;
    }
    if (currentLocationIndicator) {
        currentLocationIndicator->Rect().anchoredPosition = currentLocation->Rect().anchoredPosition;
    }
    Glide(*currentLocation);
}

void TravelPanelManager::SetupLocationSelectionButtons() {
    if (goButton) {
        // This runs again with every offer; without the removal, Go would call OnGoClick once more
        // per click after each one.
        goButton->onClick.RemoveAllListeners();
        goButton->onClick.AddListener(engine::Guard(*this, [this] { OnGoClick(); }));
    }
    const auto& cities = travelData->AllCities();
    // Button i stands for country locationsIndex[i]: with {4, 9, 17}, button 1 is country 9,
    // Japan. The loop below also stops at the number of images, which equals the number of texts,
    // so a larger `noOFChoices` cannot run past either array.
    locationsIndex = TravelData::Pick(noOFChoices, static_cast<int>(cities.size()), TravelData::CountryCycleKey);
    for (std::size_t i = 0; i < locationsIndex.size() && i < locationSelectionImages.size(); ++i) {
        const int country = locationsIndex[i];
        if (locationsText[i]) locationsText[i]->SetText(cities[static_cast<std::size_t>(country)].Countryname);
        engine::Ref<engine::Image> image = locationSelectionImages[i];
        travelData->SetCountryFlagImage(country, engine::Guard(*this, [this, image, asked = offer](auto sprite) {
            // A flag of an earlier offer would stand on a button that now names another country.
            if (asked != offer || !image || !sprite) return;
            image->SetArtFile(sprite->file);
        }));
    }
}

void TravelPanelManager::OnCountrySelect(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= locationsIndex.size()) {
        engine::Log::Error("No country button " + std::to_string(index));
        return;
    }
    if (destination) destination->SetActive(true);
    if (_previousSelection == -1 && goButton) goButton->SetInteractable(true);
    selectedCountryIndex = locationsIndex[static_cast<std::size_t>(index)];
    // Picking the same button again keeps the choice but does not restart the glide.
    if (index == _previousSelection) return;
    _previousSelection = index;
    engine::Node* marker = Marker(selectedCountryIndex);
    if (!marker) {
        engine::Log::Error(NoMarkerError + travelData->AllCities()[static_cast<std::size_t>(selectedCountryIndex)].Countryname);
        return;
    }
    if (destination) destination->Rect().anchoredPosition = marker->Rect().anchoredPosition;
    Glide(*marker);
}

// Stops the previous glide first, as two routines writing the map's position would pull it towards
// different goals. `canFocus` has to be true before the routine starts, since FocusCamera ends its
// loop when it is false.
void TravelPanelManager::Glide(engine::Node& target) {
    canFocus = true;
    if (glide) StopRoutine(*glide);
    glide.reset();
    if (!Map) return;
    if (const engine::RoutineHandle handle = StartRoutine(FocusCamera(&target))) glide = handle;
}

engine::Routine TravelPanelManager::FocusCamera(engine::Ref<engine::Node> target) {
    if (!target || !Map) co_return;
    // The markers are children of the map, so the map moves by the opposite of the marker's
    // position: a marker at (120, -40) gives the goal (-120, 40).
    const engine::Vector2 goal{-target->Rect().anchoredPosition.x, -target->Rect().anchoredPosition.y};
    float elapsed = 0.0f;
    while (elapsed < focusTime) {
        if (!canFocus) break;
        if (!Map) co_return;
        engine::Vector2& position = Map->Rect().anchoredPosition;
        if (Near(position, goal)) {
            canFocus = false;
        } else {
            // Each step starts from the current position with a growing share, not from a fixed
            // start. With a `focusTime` of 3, frames of 0.5 s and a goal 100 away, the map stands
            // at 0, then 16.7, then 44.4. The share stays below 1 because the loop ends at
            // `focusTime`.
            position = Lerp(position, goal, elapsed / focusTime);
            elapsed += engine::Time::DeltaTime();
        }
        co_await engine::NextFrame{};
    }
    // Lands exactly on the goal, whether time ran out or the map was already near. A `focusTime`
    // of 0 skips the loop and jumps straight here.
    if (Map) Map->Rect().anchoredPosition = goal;
}

void TravelPanelManager::OnGoClick() {
    if (selectedCountryIndex < 0) return;
    // Stored before the panel change and the event, so code they run already reads the new
    // country.
    travelData->CurrentCountryIndex(selectedCountryIndex);
    if (auto* navigation = VLNavigationSystem::Instance()) navigation->ShowPanel(PanelType::TransitionAnimationsPanel, true);
    if (travelAnimationManager) travelAnimationManager->SetupTravelAnimationPanel();
    if (auto* events = EventManager::Instance()) events->TriggerEvent(EVENTS::ON_TRAVEL_COUNTRY_SELECTED);
}

void TravelPanelManager::CloseCountrySelectionPanel() {
    if (auto* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(PanelType::UploadPanel, false);
        platform::Views::Current().Show(navigation->Category, "BottomPanel");
    }
}

void TravelPanelManager::CheckForTutorial() {
    if (VLPlayerData::IsTravelTutorialComplete()) return;
    TutorialController::BeginWhenFree(*this, travelTutorialSO, TutorialDelay);
}

// Any int may be passed: a value without an entry, such as -1, gives null, and so does an entry
// whose node is unset.
engine::Node* TravelPanelManager::Marker(int country) const {
    const auto found = countryLocations.find(static_cast<TravelData::countries>(country));
    return found != countryLocations.end() ? found->second.Get() : nullptr;
}

}  // namespace vellora
