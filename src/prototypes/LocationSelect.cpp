/*
 * Moves a map so that a marker comes to the centre, by gliding its anchored position to the
 * negative of the marker's. A click only records the choice in index and _lerp; Update then calls
 * Glide frame by frame until it reports arrival.
 */
#include "prototypes/LocationSelect.h"

#include <cmath>

#include "engine/Time.h"

namespace vellora {

void LocationSelect::Start() {
    clicks_.clear();
    for (std::size_t i = 0; i < location.size(); ++i) {
        location[i] = locationButton[i];
        if (location[i]) {
            clicks_.push_back(location[i]->onClick.Subscribe([this, n = static_cast<int>(i)] { TaskOnClick(n); }));
        }
    }
}

void LocationSelect::TaskOnClick(int n) {
    // previous keeps its value when the go button is hidden, so a third click on the same country
    // finds the button inactive and shows it again.
    if (goButton && goButton->ActiveSelf() && n == previous) {
        goButton->SetActive(false);
    } else {
        if (goButton) goButton->SetActive(true);
        index = n;
        _lerp = true;
    }
    previous = n;
}

void LocationSelect::Update() {
    if (!Map) return;
    if (CenterToPlayer && Player) {
        const engine::Vector2 at = Player->Rect().anchoredPosition;
        if (Glide({-at.x, -at.y})) CenterToPlayer = false;
    }
    if (_lerp) {
        const auto* marker = index >= 0 && index < 3 ? Locations[static_cast<std::size_t>(index)].Get() : nullptr;
        if (!marker) {
            _lerp = false;
            return;
        }
        destination = {-marker->Rect().anchoredPosition.x, -marker->Rect().anchoredPosition.y};
        if (Glide(destination)) _lerp = false;
    }
}

bool LocationSelect::Glide(engine::Vector2 goal) {
    engine::Vector2& at = Map->Rect().anchoredPosition;
    const float dx = goal.x - at.x, dy = goal.y - at.y;
    const float left = std::hypot(dx, dy);
    const float step = speed * engine::Time::DeltaTime();
    // Snapping once the rest is within one step prevents overshoot: at speed 700 and a 0.02 s
    // frame the step is 14, so a rest of 10 lands on the goal. A map already there returns before
    // the division by left.
    if (left <= step || left == 0.0f) {
        at = goal;
        return true;
    }
    at = {at.x + dx / left * step, at.y + dy / left * step};
    return false;
}

}  // namespace vellora
