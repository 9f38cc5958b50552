/*
 * Steps through a chain of screens, each step hiding one node and showing the next.
 * LoadAnimationPannel begins it, Journey waits and opens the arrival, and Reveal shows the
 * arrival's children one at a time, counting in i, until the last opens the photo choice. Most
 * unset nodes are just skipped, but without LocationPannel the chain stops there.
 */
#include "prototypes/Screens_handler.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace vellora {

void Screens_handler::Start() {
    if (mapview) mapview->SetActive(true);
}

void Screens_handler::LoadAnimationPannel() {
    if (mapview) mapview->SetActive(false);
    if (AnimationPannel) AnimationPannel->SetActive(true);
    StartRoutine(Journey());
}

engine::Routine Screens_handler::Journey() {
    co_await engine::WaitForSeconds{JourneySeconds};
    LoadLocationpannel();
}

void Screens_handler::LoadLocationpannel() {
    if (AnimationPannel) AnimationPannel->SetActive(false);
    if (!LocationPannel) return;
    LocationPannel->SetActive(true);
    // All children are hidden first so that Reveal can bring the first four back in order.
    for (std::size_t k = 0; k < LocationPannel->ChildCount(); ++k) LocationPannel->Child(k)->SetActive(false);
    i = 0;
    StartRoutine(Reveal());
}

engine::Routine Screens_handler::Reveal() {
    while (i < RevealedPieces) {
        co_await engine::WaitForSeconds{RevealSeconds};
        if (!LocationPannel) co_return;
        // A null child is passed over but still counted, so the photo choice comes after 4 * 0.5 =
        // 2 s either way.
        if (auto* piece = LocationPannel->Child(static_cast<std::size_t>(i))) piece->SetActive(true);
        ++i;
        if (i == RevealedPieces) OpenImagePanel();
    }
}

void Screens_handler::OpenImagePanel() {
    if (LocationPannel) LocationPannel->SetActive(false);
    if (!ImageSelectionpannel) return;
    ImageSelectionpannel->SetActive(true);
    // The counter of the reveal stands past the last country button here, so the flag shown is the chosen
    // country's, and only when a button of the map was chosen.
    const LocationSelect* map = TravelDataFlow ? TravelDataFlow->LocationSelectUI.Get() : nullptr;
    // Without a map the index becomes -1, which fails the range test below and keeps map from
    // being dereferenced.
    const int chosen = map ? map->index : -1;
    const engine::Button* button = chosen >= 0 && chosen < 3 ? map->locationButton[static_cast<std::size_t>(chosen)].Get() : nullptr;
    const engine::Image* flag = button ? button->GetNode().GetComponent<engine::Image>() : nullptr;
    // The panel is already open here; without a flag its pictures just stay as they were.
    if (!flag) {
        engine::Log::Warning("No country button " + std::to_string(chosen) + " to take the flag from");
        return;
    }
    for (std::size_t k = 0; k < 3 && k < ImageSelectionpannel->ChildCount(); ++k) {
        if (auto* image = ImageSelectionpannel->Child(k)->GetComponent<engine::Image>()) image->SetArtFile(flag->ArtFile());
    }
}

}  // namespace vellora
