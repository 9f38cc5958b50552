/*
 * Builds one card of the upload board as a tree of nodes and hands its parts to the tile component
 * that drives it. Build first sets up the card, its tap and its background, then lays four views
 * over the same area: countdown, progress, info and picture. The views are made switched off, and
 * so is the card itself, so what is seen depends on what is switched on later. The helpers return
 * the text or image that gets written to, and Build stores those addresses in the tile's fields.
 */
#include "scenes/mainmenu/panels/BoardTileBuilder.h"

#include <string>

#include "core/time/DisplayTime.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "posting/boards/VLGalleryImageManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/AvatarBuilder.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

constexpr float TileWidth = 236.0f;
constexpr float TileHeight = 104.0f;
constexpr float IconSize = 40.0f;
constexpr float BarHeight = 12.0f;
constexpr float BadgeSize = 26.0f;

const Theme& Look() { return Theme::Current(); }
engine::Color Colour(const char* name) { return Look().palette.at(name); }

// A group over the card's middle: a column of its parts, centred.
engine::Node& Group(engine::Node& card, const std::string& name) {
    engine::Node& group = UiFactory::Fill(card, name, engine::Padding::All(Look().spacing.small));
    UiFactory::Column(group, Look().spacing.small / 2.0f).SetChildAlignment(engine::Alignment::MiddleCenter);
    // The groups and the picture share one area of the card, so a group that started active would
    // be drawn together with whichever view is chosen.
    group.SetActive(false);
    return group;
}

engine::Text& Caption(engine::Node& parent, const std::string& name) {
    engine::Text& text = UiFactory::Label(parent.AddChild(name), "", TextStyle::Caption, Look().card.titleColor);
    text.SetBold(true);
    return text;
}

// A bar: a track and, over it, a fill drawn to its fill amount; returns the fill.
engine::Image& Bar(engine::Node& parent, const std::string& name, const char* fill) {
    engine::Node& bar = parent.AddChild(name);
    // The bar leaves a medium spacing free at both sides of the card: a spacing of 12, for
    // example, gives 236 - 24 = 212 units of width.
    UiFactory::Sized(bar, TileWidth - 2.0f * Look().spacing.medium, BarHeight);
    UiFactory::Box(bar, Colour("ink"));
    // The fill sits 2 units inside the track, so it covers 8 of the track's 12 units of height and
    // the rest stays visible as a rim.
    engine::Image& image = UiFactory::Box(UiFactory::Fill(bar, "Fill", engine::Padding::All(2.0f)), Colour(fill));
    image.SetFilled(true);
    image.SetFillAmount(0.0f);
    return image;
}

}  // namespace

VLGalleryImageManager& BoardTileBuilder::Build(engine::Node& parent) {
    engine::Node& card = parent.AddChild("Tile");
    UiFactory::Sized(card, TileWidth, TileHeight);
    UiFactory::HitArea(card);
    auto& tile = card.AddComponent<VLGalleryImageManager>();
    // The panel is the card node itself, the one switched off at the end of Build, so it governs
    // the whole tile and not just a part of it.
    tile.imagePanel = &card;
    card.AddComponent<engine::Button>().onClick.AddListener(engine::Guard(tile, [&tile] { tile.ImageClicked(); }));

    // The card's frame, and inside it the look's colours from top to bottom.
    engine::Node& frame = UiFactory::Fill(card, "Frame");
    UiFactory::Picture(frame, Look().card.sprite);
    engine::Node& background = UiFactory::Fill(card, "Background", engine::Padding::All(5.0f));
    tile.backgroundImage = &UiFactory::Box(background, Colour("surface"));
    tile.backgroundGradient = &background.AddComponent<engine::Gradient>();
    engine::Node& decoration = UiFactory::Pinned(card, "Sparkle", {1.0f, 1.0f}, {BadgeSize, BadgeSize});
    UiFactory::Picture(decoration, "HubSparkle");
    tile.decoration = &decoration;

    engine::Node& countdown = Group(card, "Countdown");
    tile.barWithWaitTimerGo = &countdown;
    // The label carries the time left (the board redraws it every second); the countdown fills the bar.
    tile.barWithWaitTimerText = &Caption(countdown, "Label");
    auto& display = countdown.AddComponent<DisplayTime>();
    display.oneLineTime = true;  // with no label of its own: it only fills
    tile.barWithWaitTimerLikesBarDisplayTime = &display;
    tile.barWithWaitTimerLikesBarImage = &Bar(countdown, "LikesBar", "primary");
    // Bar returns the fill, not the track, so the track's node is fetched by the name just given
    // to it. The two strings must stay equal, and the bar must be made first.
    tile.barWithWaitTimerLikesBarGo = countdown.Find("LikesBar");
    tile.barWithWaitTimerGoldBarImage = &Bar(countdown, "GoldBar", "accent");
    tile.barWithWaitTimerGoldBarGo = countdown.Find("GoldBar");

    engine::Node& progress = Group(card, "Progress");
    tile.barWithTextAndIconGo = &progress;
    tile.barWithTextAndIconIcon = &UiFactory::Icon(progress, "Icon", "", IconSize);
    tile.barWithTextAndIconText = &Caption(progress, "Label");
    tile.barWithTextAndIconBarImage = &Bar(progress, "Bar", "success");

    engine::Node& info = Group(card, "Info");
    tile.textWithIconGo = &info;
    tile.textWithIconIcon = &UiFactory::Icon(info, "Icon", "", IconSize);
    tile.textWithIconText = &Caption(info, "Label");

    engine::Node& holder = UiFactory::Fill(card, "Picture", engine::Padding::All(Look().spacing.small));
    tile.GalleryImageBorderGradient = &holder.AddComponent<engine::Gradient>();
    UiFactory::Box(holder, Colour("surface"));
    engine::Node& picture = UiFactory::Fill(holder, "Image", engine::Padding::All(4.0f));
    tile.NonAvatarGalleryImage = &UiFactory::Picture(picture, "");
    tile.foodThumbnailSprite = FoodThumbnailSprite;
    // A stored dress-up post is drawn on its own avatar.
    engine::Node& avatar = UiFactory::Fill(holder, "Avatar", engine::Padding::All(4.0f));
    tile.avatarDressupManager =
        &AvatarBuilder::Build(avatar, GameDataAssets::GenderData(), GameDataAssets::Backgrounds());
    // The avatar and the plain picture fill the same inset of the holder, so the avatar stays off
    // until a post needs it.
    avatar.SetActive(false);
    engine::Node& boost = UiFactory::Pinned(holder, "Boost", {1.0f, 0.0f}, {BadgeSize, BadgeSize});
    UiFactory::Picture(boost, "IconStar");
    tile.boostImage = &boost;
    tile.GalleryImageHolder = &holder;
    holder.SetActive(false);

    // The views have switches of their own: turning on the card alone shows just the frame, the
    // background and the sparkle.
    card.SetActive(false);
    return tile;
}

}  // namespace vellora
