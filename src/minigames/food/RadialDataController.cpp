/*
 * Shows a topic's options on a ring of slots and turns it one slot at a time. PrepareRadial fills
 * the slots; after that a swipe seen in Update or a scroll button leads through Move to the
 * routine Turn. Turn refills the slot about to come into view, eases the angle over several
 * frames, and ends in ChangeRadial, which hands the new front option to the food game through the
 * slot's RadialItemHandler. moving_ guards the state the steps share: the angle, the progress _t
 * and the two active indexes.
 */
#include "minigames/food/RadialDataController.h"

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/food/RadialItemHandler.h"

namespace vellora {

namespace {

// Also right for negative values, where % alone gives a negative result: Wrap(-1, 5) is (-1 + 5) %
// 5 = 4. `count` must not be 0.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

engine::Button* SlotButton(const engine::Ref<engine::Node>& slot) {
    return slot ? slot->GetComponent<engine::Button>() : nullptr;
}

// The slot shows the option: its picture (child 0), its name (child 1), its index for the food game.
void Show(engine::Node* slot, const RadialDataController::ItemData& data) {
    if (!slot) return;
    if (auto* image = slot->Child(0) ? slot->Child(0)->GetComponent<engine::Image>() : nullptr) {
        image->SetArtFile(data.Image);
    }
    if (auto* label = slot->Child(1) ? slot->Child(1)->GetComponent<engine::Text>() : nullptr) {
        label->SetText(data.Name);
    }
    if (auto* handler = slot->GetComponent<RadialItemHandler>()) handler->MyIndex = data.ID;
}

}  // namespace

void RadialDataController::PrepareRadial() {
    activeItemIndex = 1;
    // This is the option last written by a refill, not the one in front. At the start slot 1 is in
    // front while index 2 is the last of three options, so the first refill carries on from there.
    ActiveItemDataIndex = 2;
    if (auto* layout = _radialLayout.Get()) layout->SetStartAngle(PreparedAngle);
    // With three options, slots 3 and 4 keep their old content until a refill reaches them.
    for (std::size_t a = 0; a < ItemDatas.size() && a < Items.size(); ++a) Show(Items[a].Get(), ItemDatas[a]);
    SetButtons(true);
    if (auto* button = SlotButton(Items[1])) button->SetInteractable(true);
}

void RadialDataController::NextClicked() { Move(true); }

void RadialDataController::PreviousClicked() { Move(false); }

void RadialDataController::Move(bool next) {
    // A second move would restart the shared progress and leave the ring off its grid.
    if (moving_) return;
    moving_ = true;
    SetButtons(false);
    StartRoutine(Turn(next));
}

// Progress grows by time times _speed, so at speed 5 a turn takes about 0.2 seconds. Squaring it
// makes the ring start slowly: at _t = 0.5 it has turned 18 of its 72 degrees.
engine::Routine RadialDataController::Turn(bool next) {
    Refill(next);
    _t = 0.0f;
    engine::RadialLayout* layout = _radialLayout.Get();
    currentAngle = layout ? layout->StartAngle() : 0.0f;
    const float target = currentAngle + (next ? SlotAngle : -SlotAngle);
    while (_t < 1.0f) {
        if (layout) layout->SetStartAngle(currentAngle + (target - currentAngle) * _t * _t);
        _t += engine::Time::DeltaTime() * _speed;
        co_await engine::NextFrame{};
    }
    // The loop ends when _t reaches 1 and never draws that last step, so the exact target is set
    // here; otherwise small errors would add up turn by turn.
    if (layout) layout->SetStartAngle(target);
    SetButtons(true);
    moving_ = false;
    ChangeRadial(next);
}

void RadialDataController::Refill(bool next) {
    const int count = static_cast<int>(ItemDatas.size());
    // The slot two places from the front in the direction of the turn. From front slot 1, next
    // refills slot 3 and previous refills slot 4.
    indexToChange = Wrap(activeItemIndex + (next ? 2 : -2), SlotCount);
    int step = 0;
    if (count == 3) {
        // Going on in the same direction moves one option along. On a reversal the slot to fill
        // lies three places from the last one filled, which with three options is the same option
        // again, so the step is 0.
        step = next ? (_movingNext ? 1 : 0) : (_movingNext ? 0 : -1);
    } else if (count == 4) {
        // With four options a reversal really moves three options. From the start, previous gives
        // Wrap(2 - 3, 4) = 3, so slot 4 shows the last option, just before option 0 in slot 0.
        step = next ? (_movingNext ? 1 : 3) : (_movingNext ? -3 : -1);
    } else if (count < 3 && count > 0) {
        step = -1;  // too few options to fill the ring: the refill steps back with wrap
    } else {
        return;  // five: every slot holds its own option
    }
    ActiveItemDataIndex = Wrap(ActiveItemDataIndex + step, count);
    Show(Items[static_cast<std::size_t>(indexToChange)].Get(), ItemDatas[static_cast<std::size_t>(ActiveItemDataIndex)]);
    _movingNext = next;
}

void RadialDataController::ChangeRadial(bool next) {
    activeItemIndex = Wrap(activeItemIndex + (next ? 1 : -1), SlotCount);
    // All slots are switched off first, so the former front slot stops taking taps before the new
    // one is switched on.
    for (const auto& slot : Items) {
        if (auto* button = SlotButton(slot)) button->SetInteractable(false);
    }
    engine::Node* active = Items[static_cast<std::size_t>(activeItemIndex)].Get();
    if (!active) return;
    if (auto* button = active->GetComponent<engine::Button>()) button->SetInteractable(true);
    if (auto* handler = active->GetComponent<RadialItemHandler>()) handler->SetMe();
}

void RadialDataController::SetButtons(bool shown) {
    for (const auto& button : ScrollBtn) {
        if (button) button->SetActive(shown);
    }
}

void RadialDataController::Update() {
    // A swipe counts by its signed length: 90 turns to the next option, -90 to the previous one,
    // and exactly 80 does nothing.
    if (const auto swipe = swipe_.Follow()) {
        if (*swipe > SwipeDistance) NextClicked();
        if (*swipe < -SwipeDistance) PreviousClicked();
    }
}

}  // namespace vellora
