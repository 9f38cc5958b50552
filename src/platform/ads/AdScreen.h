#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/ads/LocalAdMediation.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace platform {

// The full-screen view in which LocalAdMediation plays its adverts on this machine: "Advertisement", a countdown
// of the seconds an advert plays, "Skip" while it plays and "Close" once it has played. Close answers watched and
// Skip skipped, so a rewarded video pays only when it was watched to its end. The countdown runs in real time,
// whatever the game's time scale.
//
// While it lives it is the mediation's presenter (the mediation must outlive it). An advert asked for while
// another is on screen fails; one still on screen when the view goes is answered skipped, so nobody waits on it.
class AdScreen : public engine::Component {
public:
    static constexpr float PlaySeconds = 5.0f;

    // The parts, set by the scene that builds them: `view` is active only while an advert plays.
    engine::Ref<engine::Node> view;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> skip;
    engine::Ref<engine::Button> close;

    // Presents `mediation`'s adverts from now on, until this goes.
    void PresentFor(LocalAdMediation& mediation);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Present(LocalAdMediation::Finish finish);
    void ShowCountdown();
    void End(LocalAdMediation::Outcome outcome);

    LocalAdMediation* mediation_ = nullptr;
    LocalAdMediation::Finish finish_;
    float secondsLeft_ = 0.0f;
};

}  // namespace platform
