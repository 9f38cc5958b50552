/*
 * Runs the podium of three cards. Start loads the posts and lays the cards out from the sorting
 * orders their canvases already have. Update then follows the pointer or first touch as one drag,
 * and Turn picks an animator trigger and new orders when the drag is long enough. The canvas
 * sorting orders are the podium's state: SetOrders writes them and InFront reads them back, so no
 * separate field says which card is in front.
 */
#include "social/bestshots/BestShotPanelManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/save/VLPlayerData.h"
#include "core/singletons/WaitAndExecute.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "platform/views/Views.h"
#include "progression/stats/StatsPanelManager.h"
#include "social/bestshots/BestShotPostManager.h"

namespace vellora {

namespace {

constexpr const char* Category = "MainMenu";
// How far apart the cards stand, and how small the ones behind are drawn.
constexpr float CardSpread = 150.0f;
constexpr float BehindScale = 0.8f;

}  // namespace

void BestShotPanelManager::Start() {
    LoadCards();
    // A missing canvas counts with its default place, gold in front, so the remaining cards are
    // still laid out.
    SetOrders(goldCanvas ? goldCanvas->SortingOrder() : Front, silverCanvas ? silverCanvas->SortingOrder() : Middle,
              bronzeCanvas ? bronzeCanvas->SortingOrder() : Back);
}

void BestShotPanelManager::LoadCards() {
    // HasAllBestShots must pass before the dereferences below; with fewer than three best shots no
    // card is loaded.
    if (!playerData || !StatsPanelManager::HasAllBestShots(*playerData)) return;
    const auto& shots = playerData->BestShots();
    // The order matches the entries of BestShots: index 0 fills gold, 1 silver and 2 bronze.
    const std::array<engine::Ref<BestShotPostManager>, 3> cards{goldPost, silverPost, bronzePost};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]) cards[i]->InitPost(*(*shots)[i].id);
    }
}

void BestShotPanelManager::Update() {
    using engine::Input;
    _tap = false;
    if (Input::PointerPressedThisFrame()) {
        _tap = true;
        _isDragged = true;
        _startTouch = Input::PointerPosition();
    } else if (Input::PointerReleasedThisFrame()) {
        _isDragged = false;
        // A release clears the drag before its length is measured, so letting go does not turn the
        // podium; the turn comes while the drag is still held.
        Reset();
    }
    // Read after the pointer, so when both report a press in one frame the touch position becomes
    // the start.
    if (Input::TouchCount() > 0) {
        const engine::Touch touch = Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            _tap = true;
            _isDragged = true;
            _startTouch = touch.position;
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled) {
            Reset();
        }
    }

    // Measured afresh each frame from the start point, not added up, so a drag moved back shortens
    // again.
    _swipeDelta = {};
    if (_isDragged) {
        if (Input::TouchCount() > 0) {
            const engine::Vector2 at = Input::GetTouch(0).position;
            _swipeDelta = {at.x - _startTouch.x, at.y - _startTouch.y};
        } else if (Input::PointerHeld()) {
            const engine::Vector2 at = Input::PointerPosition();
            _swipeDelta = {at.x - _startTouch.x, at.y - _startTouch.y};
        }
    }
    // The length counts both axes, but Turn looks at x alone. A drag of (-50, 40) is about 64
    // long, passes 60 and turns left; a purely vertical one matches no turn and is just reset.
    if (std::hypot(_swipeDelta.x, _swipeDelta.y) > SwipeLength) Turn();
}

void BestShotPanelManager::Turn() {
    const float x = _swipeDelta.x;
    const char* trigger = nullptr;
    std::array<int, 3> orders{};  // gold, silver, bronze
    // Left from gold gives gold Middle, silver Back and bronze Front. Left from bronze and right
    // from silver match no branch, so those drags end without a trigger.
    if (x < 0.0f && InFront(goldCanvas)) {
        trigger = "GoldToBronze";
        orders = {Middle, Back, Front};
    } else if (x < 0.0f && InFront(silverCanvas)) {
        trigger = "SilverToGold";
        orders = {Front, Middle, Back};
    } else if (x > 0.0f && InFront(goldCanvas)) {
        trigger = "GoldToSilver";
        orders = {Middle, Front, Back};
    } else if (x > 0.0f && InFront(bronzeCanvas)) {
        trigger = "BronzeToGold";
        orders = {Front, Middle, Back};
    }
    if (trigger) {
        if (animator) animator->SetTrigger(trigger);
        // The trigger fires at once but the orders follow after TurnDelay; until then InFront
        // still reports the old front card. The orders are captured by value because this call has
        // returned by then.
        WaitAndExecute::Instance().ExecuteAfterDelay(
            TurnDelay, engine::Guard(*this, [this, orders] { SetOrders(orders[0], orders[1], orders[2]); }));
    }
    // Ends the drag even when nothing turned, so one press gives at most one turn and the next
    // needs a new press.
    Reset();
}

void BestShotPanelManager::SetOrders(int gold, int silver, int bronze) {
    // In the row silver stands left of gold and bronze right of it.
    const std::array<std::pair<engine::Ref<engine::Canvas>, int>, 3> cards{
        {{silverCanvas, silver}, {goldCanvas, gold}, {bronzeCanvas, bronze}}};
    // Slot 1 is gold, which serves as the centre when no card has the order Front.
    int front = 1;
    for (int slot = 0; slot < 3; ++slot) {
        if (cards[static_cast<std::size_t>(slot)].second == Front) front = slot;
    }
    for (int slot = 0; slot < 3; ++slot) {
        const auto& [canvas, order] = cards[static_cast<std::size_t>(slot)];
        if (!canvas) continue;
        canvas->SetSortingOrder(order);
        engine::Node& node = canvas->GetNode();
        // Positions are relative to the front slot. With bronze in front (slot 2), silver stands
        // at -300, gold at -150 and bronze at 0.
        node.Rect().anchoredPosition = {static_cast<float>(slot - front) * CardSpread, 0.0f};
        const float scale = order == Front ? 1.0f : BehindScale;
        node.Rect().localScale = {scale, scale};
    }
    // Drawn back to front.
    for (const int order : {Back, Middle, Front}) {
        for (const auto& [canvas, cardOrder] : cards) {
            // Each call moves a card behind its siblings in the list, so the Front card, handled
            // in the last round, ends up last.
            if (canvas && cardOrder == order) canvas->GetNode().SetAsLastSibling();
        }
    }
}

bool BestShotPanelManager::InFront(const engine::Ref<engine::Canvas>& canvas) const {
    // Needs the exact value Front; a canvas with any other order, even a higher one, does not
    // count.
    return canvas && canvas->SortingOrder() == Front;
}

void BestShotPanelManager::GoBack() {
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, "AchievementsPanel");
    views.Hide(Category, "BestShotPanel");
    views.Show(Category, "LeaderboardPanel");
}

// Clears the drag but not _tap, which Update sets anew every frame.
void BestShotPanelManager::Reset() {
    _startTouch = {};
    _swipeDelta = {};
    _isDragged = false;
}

}  // namespace vellora
