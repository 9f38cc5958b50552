/*
 * Runs the flash as a single routine. PictureClickEffect chooses the layer, makes it clear and
 * visible, and restarts Flash, which then works on thisCanvas frame by frame. running_ holds the
 * current routine's handle, or 0 when none runs.
 */
#include "posting/capture/ScreenshotClickEffectsClass.h"

#include "engine/Node.h"
#include "engine/Time.h"

namespace vellora {

void ScreenshotClickEffectsClass::PictureClickEffect() { PictureClickEffect(nullptr); }

void ScreenshotClickEffectsClass::PictureClickEffect(engine::CanvasGroup* canvasGroup) {
    engine::CanvasGroup* layer = canvasGroup ? canvasGroup : EffectsCanvasGroup.Get();
    if (!layer) return;
    // The own white of a flash that is taken over would stay where the last one left it.
    if (engine::CanvasGroup* before = thisCanvas.Get(); before && before != layer && before == EffectsCanvasGroup.Get()) {
        before->GetNode().SetActive(false);
    }
    thisCanvas = layer;
    layer->SetAlpha(0.0f);
    layer->GetNode().SetActive(true);
    // The old routine is stopped first, otherwise two of them would change the alpha of the same
    // layer.
    if (running_ != 0) StopRoutine(running_);
    running_ = StartRoutine(Flash());
}

float ScreenshotClickEffectsClass::DeltaTime() const {
    return useTimeScale ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
}

engine::Routine ScreenshotClickEffectsClass::Flash() {
    while (thisCanvas && thisCanvas->Alpha() < 1.0f) {
        co_await engine::NextFrame{};
        // The layer is tested again because it may have gone during the wait. At a speed of 2, the
        // rise takes about half a second.
        if (thisCanvas) thisCanvas->SetAlpha(thisCanvas->Alpha() + DeltaTime() * FadeInSpeed);
    }
    while (thisCanvas && thisCanvas == EffectsCanvasGroup && thisCanvas->Alpha() > 0.0f) {
        co_await engine::NextFrame{};
        if (thisCanvas) thisCanvas->SetAlpha(thisCanvas->Alpha() - DeltaTime() * FadeInSpeed);
    }
    if (thisCanvas && thisCanvas == EffectsCanvasGroup) thisCanvas->GetNode().SetActive(false);
    // Cleared so that the next flash does not try to stop a routine that has already ended.
    running_ = 0;
}

void ScreenshotClickEffectsClass::OnInstantiated(const engine::CloneMap& map) {
    EffectsCanvasGroup = map.Remap(EffectsCanvasGroup);
    thisCanvas = map.Remap(thisCanvas);
}

}  // namespace vellora
