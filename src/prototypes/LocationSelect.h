#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"

namespace vellora {

// The earlier travel map: it first glides to centre the player's marker, then a country button shows the go
// button and glides the map to that country's marker; the same button again hides the go button.
class LocationSelect : public engine::Component {
public:
    std::array<engine::Ref<engine::Button>, 3> locationButton;
    engine::Ref<engine::Node> goButton;
    engine::Ref<engine::Node> Player;
    std::array<engine::Ref<engine::Button>, 3> location;
    std::array<engine::Ref<engine::Node>, 3> Locations;  // the offered countries' markers on the map
    engine::Ref<engine::Node> Map;
    bool _lerp = false;  // gliding to the chosen country
    int previous = -1;
    bool CenterToPlayer = true;
    int index = 0;
    engine::Vector2 destination{};
    float speed = 700.0f;  // map units a second

    void TaskOnClick(int n);

protected:
    void Start() override;
    void Update() override;

private:
    // Moves the map at most one frame's way towards `goal`; true once it is there.
    bool Glide(engine::Vector2 goal);

    std::vector<engine::Subscription> clicks_;
};

}  // namespace vellora
