/*
 * Builds the advert layer of a scene: one stretched canvas root that carries the AdScreen and
 * AdBanner components, with their visible nodes as children. Each helper builds its nodes, stores
 * their addresses in the component and leaves them hidden. Only then does Build connect both
 * components to the ad mediation.
 */
#include "scenes/common/AdViewBuilder.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdBanner.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/LocalAdMediation.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

constexpr const char* AdvertIcon = "IconAdvert";

void BuildScreen(engine::Node& layer, platform::AdScreen& screen) {
    const Theme& look = Theme::Current();
    engine::Node& root = UiFactory::Fill(layer, "AdScreen");
    UiFactory::Box(root, look.palette.at("ink"));
    engine::Node& card = UiFactory::DialogCard(root, AdvertIcon, look.spacing.medium);
    UiFactory::Label(card.AddChild("Title"), AdViewBuilder::Title, TextStyle::Heading, look.popup.titleColor)
        .SetBold(true);
    screen.countdown =
        &UiFactory::Label(card.AddChild("Countdown"), "", TextStyle::Title, look.popup.messageColor);
    screen.skip = &UiFactory::Button(card.AddChild("Skip"), ButtonKind::Secondary, AdViewBuilder::SkipText);
    screen.close = &UiFactory::Button(card.AddChild("Close"), ButtonKind::Primary, AdViewBuilder::CloseText);
    // Only the view is switched off. The AdScreen component sits on the layer above it and stays
    // active, so it can show the view later.
    root.SetActive(false);
    screen.view = &root;
}

void BuildBanner(engine::Node& layer, platform::AdBanner& banner) {
    const Theme& look = Theme::Current();
    engine::Node& strip = UiFactory::Pinned(layer, "Banner", {0.5f, 0.0f}, {0.0f, AdViewBuilder::BannerHeight});
    // With the anchors at 0 and 1 and a width of 0, the strip spans the full width of the layer
    // and keeps its fixed height.
    strip.Rect().anchorMin.x = 0.0f;
    strip.Rect().anchorMax.x = 1.0f;
    UiFactory::Box(strip, look.palette.at("surfaceAlt"));
    UiFactory::Row(strip, look.spacing.small, engine::Padding::All(look.spacing.small))
        .SetChildAlignment(engine::Alignment::MiddleCenter);
    // The icon fills the height left inside the row's padding: with a small spacing of 8 it would
    // be 75 - 2 * 8 = 59.
    UiFactory::Icon(strip, "Icon", AdvertIcon, AdViewBuilder::BannerHeight - 2.0f * look.spacing.small);
    UiFactory::Label(strip.AddChild("Label"), AdViewBuilder::Title, TextStyle::Caption, look.card.textColor);
    strip.SetActive(false);
    banner.strip = &strip;
}

}  // namespace

void AdViewBuilder::Build(engine::Scene& scene) {
    engine::Node& layer = scene.CreateRoot(RootName);
    layer.Rect().Stretch();
    layer.AddComponent<engine::Canvas>().SetSortingOrder(SortingOrder);
    auto& screen = layer.AddComponent<platform::AdScreen>();
    BuildScreen(layer, screen);
    auto& banner = layer.AddComponent<platform::AdBanner>();
    BuildBanner(layer, banner);

    // With another kind of mediation the cast gives null, and both views stay built but hidden.
    if (auto* ads = dynamic_cast<platform::LocalAdMediation*>(&platform::AdMediation::Current())) {
        screen.PresentFor(*ads);
        banner.ShowFor(*ads);
    }
}

}  // namespace vellora
