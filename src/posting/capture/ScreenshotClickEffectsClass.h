#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace vellora {

// The camera flash of a picture being taken: a fade layer rises from clear to opaque at FadeInSpeed. A layer the
// caller gives (a popup it shows) is left opaque; the flash's own layer, a full-screen white that takes no taps,
// fades back out at the same speed and hides, so that the screen is not left white.
class ScreenshotClickEffectsClass : public engine::Component {
public:
    // Alpha per second, both ways.
    float FadeInSpeed = 2.0f;
    // The game's scaled frame time when true (a paused game holds the flash), real frame time when false.
    bool useTimeScale = true;
    // The flash's own layer; its node shows only while it flashes.
    engine::Ref<engine::CanvasGroup> EffectsCanvasGroup;
    // The layer of the running flash: a flash started while another runs takes it over.
    engine::Ref<engine::CanvasGroup> thisCanvas;

    // Flashes on EffectsCanvasGroup; returns at once.
    void PictureClickEffect();
    // Flashes on `canvasGroup`, or on EffectsCanvasGroup when none is given.
    void PictureClickEffect(engine::CanvasGroup* canvasGroup);

    float DeltaTime() const;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    engine::Routine Flash();

    engine::RoutineHandle running_ = 0;
};

}  // namespace vellora
