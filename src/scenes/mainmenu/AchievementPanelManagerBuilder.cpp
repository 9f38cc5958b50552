/*
 * Builds the header card of the achievements panel and hands its avatar image and two labels to an
 * AchievementPanelManager on the card. The builder writes no player values itself: it points the
 * manager at the shared player data and leaves the filling to it.
 */
#include "scenes/mainmenu/AchievementPanelManagerBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/achievements/AchievementPanelManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

constexpr float AvatarSize = 96.0f;

}  // namespace

void AchievementPanelManagerBuilder::BuildHeader(engine::Node& panel) {
    engine::Node* content = panel.Find("Content");
    // A panel without a "Content" child gets no header and no manager, and the caller is not told.
    if (!content) return;
    const Theme& look = Theme::Current();
    engine::Node& header = UiFactory::Card(*content, "Header");
    // Index 0 moves the card above whatever the content already holds, so the header may be built
    // after the rest.
    header.SetSiblingIndex(0);
    auto& manager = header.AddComponent<AchievementPanelManager>();
    manager.playerData = &GameDataAssets::PlayerData();
    engine::Node& row = header.AddChild("Row");
    UiFactory::Row(row, look.spacing.medium);
    manager.userAvatar = &UiFactory::Icon(row, "Avatar", "", AvatarSize);
    engine::Node& texts = row.AddChild("Texts");
    UiFactory::Flexible(texts, 1.0f, -1.0f);
    UiFactory::Column(texts, look.spacing.small);
    manager.usernameText = &UiFactory::Label(texts.AddChild("Name"), "", TextStyle::Heading, look.card.titleColor,
                                             engine::TextAlignment::MiddleLeft);
    manager.userLevelText = &UiFactory::Label(texts.AddChild("Level"), "", TextStyle::Body, look.card.textColor,
                                              engine::TextAlignment::MiddleLeft);
}

}  // namespace vellora
