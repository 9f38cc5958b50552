#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace vellora {

// The banner that tells the player a daily reward waits; a tap on it raises OnClicked (the scene leads it to the
// board).
class GetRewardBannerManager : public engine::Component {
public:
    engine::Event<> OnClicked;

    void ShowBanner();
    void HideBanner();
    void OnClick();
};

}  // namespace vellora
