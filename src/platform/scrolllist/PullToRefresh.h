#pragma once
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace platform {

// The pull-to-refresh of a scroll list: a drag that goes on past the top or the bottom edge of the content by
// at least `Threshold()` canvas units shows that end's indicator; its release raises onPullReleased with +1 (a
// pull at the top) or -1 (at the bottom), and the indicator stays up until the owner hides it (HideIndicator),
// once the data came. A drag released short of the threshold raises nothing.
class PullToRefresh {
public:
    static constexpr float DefaultThreshold = 80.0f;

    // +1: a pull at the top; -1: a pull at the bottom.
    engine::Event<float> onPullReleased;

    float Threshold() const { return threshold_; }
    void SetThreshold(float units) { threshold_ = units; }
    // Nodes shown while a pull at either end is under way or waits for its data; either may be null.
    void SetIndicators(engine::Node* top, engine::Node* bottom);
    engine::Node* TopIndicator() const { return top_.Get(); }
    engine::Node* BottomIndicator() const { return bottom_.Get(); }

    // While the press lasts: how far the drag would have moved the content past its top and its bottom edge.
    void Track(float pastTop, float pastBottom);
    // The press ended.
    void Release();
    void HideIndicator();
    // A released pull waits for HideIndicator.
    bool IndicatorShown() const;
    // After the list was copied: the indicators inside the copy.
    void Remap(const engine::CloneMap& map);

private:
    void Show();

    engine::Ref<engine::Node> top_;
    engine::Ref<engine::Node> bottom_;
    float threshold_ = DefaultThreshold;
    float pastTop_ = 0.0f;
    float pastBottom_ = 0.0f;
    bool waitingTop_ = false;
    bool waitingBottom_ = false;
};

}  // namespace platform
