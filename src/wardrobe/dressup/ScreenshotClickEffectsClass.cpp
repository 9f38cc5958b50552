/*
 * Plays a white flash by showing a canvas group at full alpha and fading it to nothing.
 */
#include "wardrobe/dressup/ScreenshotClickEffectsClass.h"

#include "engine/Node.h"
#include "engine/tween/Tween.h"

namespace vellora {

void ScreenshotClickEffectsClass::PictureClickEffect() {
    engine::CanvasGroup* group = flash.Get();
    if (!group) return;
    // Stops a fade still running, so a quick second picture starts again from full white.
    engine::Tween::KillAll(*group);
    group->GetNode().SetActive(true);
    group->SetAlpha(1.0f);
    const engine::Ref<engine::CanvasGroup> fading = group;
    engine::Tween::Fade(*group, 0.0f, FadeSeconds, engine::Ease::OutQuad, [fading] {
        if (fading) fading->GetNode().SetActive(false);
    });
}

void ScreenshotClickEffectsClass::OnInstantiated(const engine::CloneMap& map) { flash = map.Remap(flash); }

}  // namespace vellora
