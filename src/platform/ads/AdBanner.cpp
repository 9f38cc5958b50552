/*
 * Mirrors the mediation's banners onto one strip on screen. Changes arrive through a callback, are
 * remembered per placement, and decide whether the strip is visible and at which edge.
 */
#include "platform/ads/AdBanner.h"

#include "engine/Node.h"

namespace platform {

void AdBanner::ShowFor(LocalAdMediation& mediation) {
    mediation_ = &mediation;
    mediation.SetBannerView(
        [strip = engine::Ref<AdBanner>(this)](const std::string& placementId,
                                              const std::optional<LocalAdMediation::Banner>& banner) {
            if (strip) strip->Changed(placementId, banner);
        });
}

void AdBanner::OnDestroy() {
    if (mediation_) mediation_->SetBannerView({});
}

void AdBanner::Changed(const std::string& placementId, const std::optional<LocalAdMediation::Banner>& banner) {
    if (banner) {
        banners_[placementId] = *banner;
        last_ = placementId;
    } else {
        banners_.erase(placementId);
    }
    // The banner changed last shows when it is displayed, else any other that is.
    const LocalAdMediation::Banner* shown = nullptr;
    // A removed or hidden latest banner falls through to another shown one: if A and then B are
    // shown and B goes, A takes the strip.
    if (auto latest = banners_.find(last_); latest != banners_.end() && latest->second.shown) shown = &latest->second;
    for (const auto& [id, held] : banners_) {
        if (!shown && held.shown) shown = &held;
    }
    if (!strip) return;
    if (shown) Place(shown->position);
    strip->SetActive(shown != nullptr);
}

void AdBanner::Place(BannerPosition position) {
    engine::RectTransform& rect = strip->Rect();
    // Anchors and pivot move together, so the strip's own edge meets the parent's.
    const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
    rect.anchorMin.y = edge;
    rect.anchorMax.y = edge;
    rect.pivot.y = edge;
}

}  // namespace platform
