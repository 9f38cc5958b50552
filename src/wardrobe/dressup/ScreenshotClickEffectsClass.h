#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace vellora {

// The camera flash of a picture being taken: a full-screen white that fades out. It takes no taps.
class ScreenshotClickEffectsClass : public engine::Component {
public:
    // How long the white takes to fade, in seconds.
    static constexpr float FadeSeconds = 0.4f;

    // The white's group; its node is shown only while it fades.
    engine::Ref<engine::CanvasGroup> flash;

    // Starts the flash and returns at once.
    void PictureClickEffect();

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
