#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/layout/RadialLayout.h"
#include "shell/radial/HorizontalSwipe.h"

namespace vellora {

// The five-slot ring that shows a topic's options. One slot is in front (the only one whose button takes
// taps); a swipe or a scroll button turns the ring by one slot, and the option that comes to the front goes to
// the food game. With three or four options the slot about to turn into view is refilled first, so the ring
// seems endless.
class RadialDataController : public engine::Component {
public:
    static constexpr int SlotCount = 5;
    static constexpr float SlotAngle = 72.0f;
    static constexpr float PreparedAngle = 18.0f;
    // A swipe longer than this (canvas units) turns the ring.
    static constexpr float SwipeDistance = 80.0f;

    struct ItemData {
        std::int32_t ID = 0;
        std::string Image;  // art file
        std::string Name;
    };

    std::vector<ItemData> ItemDatas;
    // Each slot: a button, its image as child 0, its label as child 1, and a RadialItemHandler.
    std::array<engine::Ref<engine::Node>, SlotCount> Items;
    float _speed = 5.0f;
    std::array<engine::Ref<engine::Node>, 2> ScrollBtn;  // next, previous
    engine::Ref<engine::RadialLayout> _radialLayout;

    void PrepareRadial();
    // A move asked for while one runs is ignored, so the ring always stops on its grid.
    void NextClicked();
    void PreviousClicked();

    int ActiveItemIndex() const { return activeItemIndex; }
    int ActiveDataIndex() const { return ActiveItemDataIndex; }
    bool Moving() const { return moving_; }

protected:
    void Update() override;
    void OnDisable() override { swipe_.Reset(); }

private:
    void Move(bool next);
    engine::Routine Turn(bool next);
    void Refill(bool next);
    void ChangeRadial(bool next);
    void SetButtons(bool shown);

    HorizontalSwipe swipe_;
    float currentAngle = 0.0f;
    int activeItemIndex = 1;
    int ActiveItemDataIndex = 2;
    int indexToChange = 0;
    bool _movingNext = true;
    float _t = 0.0f;
    bool moving_ = false;
};

}  // namespace vellora
