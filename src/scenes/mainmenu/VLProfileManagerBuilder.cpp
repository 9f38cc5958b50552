/*
 * Builds the profile header as a card at the end of the given content node and fills the fields of
 * the VLProfileManager on it. The first row holds the avatar beside the name and bio, the second
 * the three counts. The component sits on the card itself, so it lives and goes with the pieces it
 * points at.
 */
#include "scenes/mainmenu/VLProfileManagerBuilder.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/stats/VLProfileManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

constexpr float AvatarSize = 120.0f;

// One cell of the counts row: the number above its caption, both centred. Each cell asks for the
// same flexible share, so the three split the row's width evenly. Returns the number's text, as
// the caption stays as built.
engine::Text& Count(engine::Node& counts, const std::string& name, const std::string& caption) {
    engine::Node& cell = counts.AddChild(name);
    UiFactory::Flexible(cell, 1.0f, -1.0f);
    UiFactory::Column(cell, 0.0f).SetChildAlignment(engine::Alignment::UpperCenter);
    engine::Text& count = UiFactory::Label(cell.AddChild("Count"), "0", TextStyle::Number, Look().card.titleColor);
    count.SetBold(true);
    UiFactory::Label(cell.AddChild("Caption"), caption, TextStyle::Caption, Look().card.textColor);
    return count;
}

}  // namespace

VLProfileManager& VLProfileManagerBuilder::Build(engine::Node& content) {
    engine::Node& header = UiFactory::Card(content, "Header");
    auto& manager = header.AddComponent<VLProfileManager>();
    manager.playerData = &GameDataAssets::PlayerData();
    manager.avatarSprite = GameDataAssets::AvatarIcons().avatarSprite;

    engine::Node& info = header.AddChild("Info");
    UiFactory::Row(info, Look().spacing.medium);
    engine::Image& avatar = UiFactory::Icon(info, "Avatar", "", AvatarSize);
    // The picture follows the avatar number as it stands while the header is built; for a later
    // change the manager holds the image.
    avatar.SetArtFile(GameDataAssets::AvatarIcons().Icon(GameDataAssets::PlayerData().AvatarNumber()));
    manager.avatarImage = &avatar;
    engine::Node& texts = info.AddChild("Texts");
    UiFactory::Flexible(texts, 1.0f, -1.0f);
    UiFactory::Column(texts, Look().spacing.small);
    engine::Text& name = UiFactory::Label(texts.AddChild("Name"), "", TextStyle::Heading, Look().card.titleColor,
                                          engine::TextAlignment::MiddleLeft);
    // Markup inside the name is drawn as formatting, not as plain characters.
    name.SetRichText(true);
    name.SetBold(true);
    manager.userNameText = &name;
    manager.description = &UiFactory::Label(texts.AddChild("Bio"), "", TextStyle::Body, Look().card.textColor,
                                            engine::TextAlignment::MiddleLeft);

    engine::Node& counts = header.AddChild("Counts");
    UiFactory::Row(counts, Look().spacing.small);
    manager.postCountText = &Count(counts, "Posts", "Posts");
    manager.followersCountText = &Count(counts, "Followers", "Followers");
    manager.followingCountText = &Count(counts, "Following", "Following");
    return manager;
}

}  // namespace vellora
