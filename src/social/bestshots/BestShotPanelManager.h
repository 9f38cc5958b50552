#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "social/bestshots/BestShotPostManager.h"

namespace vellora {

class VLPlayerData;

// The best-shot podium: the player's three most liked posts as three cards, gold in the middle of a row with
// silver on one side and bronze on the other. A drag of more than 60 pixels turns the podium one step as soon
// as it passes that length: from gold, left brings bronze forward and right brings silver; from silver or
// bronze only the way back to gold turns. The card in front is the one whose canvas has order 53.
class BestShotPanelManager : public engine::Component {
public:
    static constexpr int Front = 53;
    static constexpr int Middle = 52;
    static constexpr int Back = 51;
    static constexpr float SwipeLength = 60.0f;
    static constexpr float TurnDelay = 0.15f;

    VLPlayerData* playerData = nullptr;
    engine::Ref<BestShotPostManager> goldPost;
    engine::Ref<BestShotPostManager> silverPost;
    engine::Ref<BestShotPostManager> bronzePost;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Canvas> bronzeCanvas;
    engine::Ref<engine::Canvas> silverCanvas;
    engine::Ref<engine::Canvas> goldCanvas;

    engine::Vector2 SwipeDelta() const { return _swipeDelta; }

    // Hides the podium and the achievements and shows the leaderboard.
    void GoBack();
    void Reset();

protected:
    void Start() override;
    void Update() override;

private:
    void LoadCards();
    void Turn();
    // Sets the three orders and lays the cards out by them: the front card in the middle, drawn last.
    void SetOrders(int gold, int silver, int bronze);
    bool InFront(const engine::Ref<engine::Canvas>& canvas) const;

    bool _tap = false;
    bool _isDragged = false;
    engine::Vector2 _startTouch;
    engine::Vector2 _swipeDelta;
};

}  // namespace vellora
