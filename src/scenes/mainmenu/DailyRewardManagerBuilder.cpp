/*
 * Builds the daily reward board in two steps that meet through node names. BuildSection draws the
 * tiles, the countdown and the video button into the shop; Build later finds those nodes again,
 * puts a RewardButton on each tile and hands them to a DailyRewardManager. Both steps walk the
 * same reward data, so group and tile numbers agree. Build also adds a banner to the upload hub,
 * which the board's events show and hide and whose click opens the shop at the board.
 */
#include "scenes/mainmenu/DailyRewardManagerBuilder.h"

#include <string>

#include "core/time/TimeController.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutRebuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/views/View.h"
#include "platform/views/Views.h"
#include "progression/daily/DailyRewardManager.h"
#include "progression/daily/GetRewardBannerManager.h"
#include "progression/daily/RewardButton.h"
#include "progression/shop/VLShopManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/ShopPanelBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/notifications/LocalNotificationsSystem.h"

namespace vellora {

namespace {

constexpr const char* ShopSections = "MainMenu/ShopPanel";
constexpr float TitleHeight = 48.0f;
constexpr float TileSize = 96.0f;
constexpr float BannerHeight = 88.0f;

const Theme& Look() { return Theme::Current(); }

// Both steps build their names here from the index, starting at 0; changing the pattern in one
// place only would leave the tiles without buttons.
std::string GroupName(std::size_t g) { return "Group" + std::to_string(g); }
std::string TileName(std::size_t t) { return "Tile" + std::to_string(t); }

// The money a tile may pay, as its label says it.
std::string Range(const DailyRewardData::RewardItem& tile) {
    // Equal bounds give one number, others a span: 5 and 5 read "5", 5 and 10 read "5-10".
    if (tile.minRewardPremiumAmount == tile.maxRewardPremiumAmount) return std::to_string(tile.minRewardPremiumAmount);
    return std::to_string(tile.minRewardPremiumAmount) + "-" + std::to_string(tile.maxRewardPremiumAmount);
}

void Tile(engine::Node& row, std::size_t t, const DailyRewardData::RewardItem& amounts) {
    engine::Node& node = row.AddChild(TileName(t));
    UiFactory::Sized(node, TileSize, TileSize);
    // The three pictures fill the same square, one over the other, and start out shown; the
    // RewardButton added later holds them by these names.
    for (const auto& [name, sprite] : {std::pair{"NotSelected", "DailyTileUnselected"},
                                       std::pair{"Selected", "DailyTileSelected"}, std::pair{"Tick", "DailyTileTick"}}) {
        UiFactory::Picture(UiFactory::Fill(node, name), sprite);
    }
    // Added after the pictures so that it is drawn over them, 6 units above the tile's bottom
    // edge.
    engine::Node& label = UiFactory::Pinned(node, "Label", {0.5f, 0.0f}, {TileSize, 28.0f}, {0.0f, 6.0f});
    UiFactory::Label(label, Range(amounts), TextStyle::Caption, Look().card.titleColor).SetBold(true);
}

engine::Node* Hub() {
    // Without a registered upload hub this gives null, and the board is then built without a
    // banner.
    platform::View* view = platform::Views::Current().Find("MainMenu", "UploadPanel");
    return view ? &view->GetNode() : nullptr;
}

GetRewardBannerManager* BuildBanner(engine::Node& hub) {
    engine::Node* content = hub.Find("Content");
    if (!content) return nullptr;
    engine::Node& node = content->AddChild(DailyRewardManagerBuilder::BannerName);
    node.SetSiblingIndex(0);  // first, in sight above the games
    UiFactory::Sized(node, -1.0f, BannerHeight);
    UiFactory::Picture(node, "DailyRewardBanner");
    UiFactory::Row(node, Look().spacing.medium, engine::Padding::All(Look().spacing.medium))
        .SetChildAlignment(engine::Alignment::MiddleLeft);
    // The icon fills the height left inside the padding: with a medium spacing of 16 that is 88 -
    // 32 = 56.
    UiFactory::Icon(node, "Icon", "PictureGift", BannerHeight - 2.0f * Look().spacing.medium);
    engine::Node& text = node.AddChild("Label");
    UiFactory::Label(text, "Free daily rewards waiting!", TextStyle::Body, engine::Color{1.0f, 1.0f, 1.0f, 1.0f},
                     engine::TextAlignment::MiddleLeft)
        .SetBold(true);
    UiFactory::Flexible(text, 1.0f, -1.0f);
    UiFactory::HitArea(node);
    auto& banner = node.AddComponent<GetRewardBannerManager>();
    // The tap goes to the banner's own OnClick; opening the board hangs on its OnClicked event,
    // which Build connects.
    node.AddComponent<engine::Button>().onClick.AddListener(engine::Guard(banner, [&banner] { banner.OnClick(); }));
    // Stays hidden until the board reports that a reward is available.
    node.SetActive(false);
    return &banner;
}

// Where the board's section starts in the shop's scrolled column, laid out as the shown page lays it out.
float SectionOffset(engine::Node& page, engine::Node& content, engine::Node& section) {
    // The positions below are stale or empty until the layout has run, so it is forced before
    // measuring.
    engine::LayoutRebuilder::ForceRebuild(page);
    const engine::Rect top = content.LocalRect();
    const engine::Rect board = section.LocalRect();
    // The y axis points up, so a top edge is y plus height. With the column's top at 0 and a
    // section at y -900 and 300 tall, the section's top is -600 and the result is 600.
    return (top.y + top.height) - (board.y + board.height);
}

}  // namespace

void DailyRewardManagerBuilder::BuildSection(engine::Node& sections) {
    const DailyRewardData& data = GameDataAssets::DailyRewards();
    engine::Node& section = UiFactory::Card(sections, SectionName);
    engine::Node& head = section.AddChild("Head");
    UiFactory::Row(head, Look().spacing.small).SetChildAlignment(engine::Alignment::MiddleLeft);
    UiFactory::Sized(head, -1.0f, TitleHeight);
    engine::Node& title = head.AddChild("Title");
    UiFactory::Label(title, "Daily Rewards", TextStyle::Heading, Look().card.titleColor, engine::TextAlignment::MiddleLeft)
        .SetBold(true);
    UiFactory::Flexible(title, 1.0f, -1.0f);
    engine::Node& timer = head.AddChild("Timer");
    UiFactory::Sized(timer, 180.0f, -1.0f);
    UiFactory::Label(timer, "", TextStyle::Number, Look().card.titleColor, engine::TextAlignment::MiddleRight);

    engine::Node& groups = section.AddChild("Groups");
    UiFactory::Column(groups, Look().spacing.small);
    // One row for each group, in the order of the data, with as many tiles as the group has
    // rewards.
    for (std::size_t g = 0; g < data.rewardGroups.size(); ++g) {
        engine::Node& row = groups.AddChild(GroupName(g));
        UiFactory::Row(row, Look().spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
        UiFactory::Sized(row, -1.0f, TileSize);
        for (std::size_t t = 0; t < data.rewardGroups[g].size(); ++t) Tile(row, t, data.rewardGroups[g][t]);
    }
    // No listener is added here; Build looks the button up by this name and gives it to the board.
    UiFactory::Button(section.AddChild("WatchAdButton"), ButtonKind::Primary, "Watch Video", "PictureGift");
}

DailyRewardManager& DailyRewardManagerBuilder::Build(engine::Node& services) {
    const DailyRewardData& data = GameDataAssets::DailyRewards();
    // The services node must already be in a scene, as the pointer is used without a check.
    engine::Scene& scene = *services.GetScene();
    engine::Node& node = services.AddChild(NodeName);
    node.SetActive(false);  // wired first, then enabled: it listens from its enable on
    auto& timer = node.AddComponent<TimeController>(static_cast<int>(TimeController::TimeControllersEnums::DailyRewardTimer));
    auto& board = node.AddComponent<DailyRewardManager>();
    board.hours = data.hours;
    board.minutes = data.minutes;
    board.timeManager = &timer;
    board.openMediationSo = &GameDataAssets::AdSettings();
    board.localNotificationSystem = services.GetComponent<LocalNotificationsSystem>();
    board.playerData = &GameDataAssets::PlayerData();

    const engine::Color opened = Look().card.textColor;
    const engine::Color closed = Look().card.titleColor;
    const std::string sectionsPath = std::string(ShopSections) + "/" + ShopPanelBuilder::SectionsPath;
    engine::Node* content = scene.Find(sectionsPath);
    // Lookups may fail from here on. The board is then still built with its timer and reward
    // amounts, but the tiles, the countdown text and the video button stay null.
    engine::Node* section = content ? content->Find(SectionName) : nullptr;
    for (std::size_t g = 0; g < data.rewardGroups.size(); ++g) {
        DailyRewardManager::RewardGroup group;
        engine::Node* row = section ? section->Find("Groups/" + GroupName(g)) : nullptr;
        group.rewardGroup = row;
        for (std::size_t t = 0; t < data.rewardGroups[g].size(); ++t) {
            DailyRewardManager::RewardItem item;
            // The amounts are set outside the tile check, so the board's groups keep the size and
            // order of the data even where a tile is not found.
            item.amounts = data.rewardGroups[g][t];
            if (engine::Node* tile = row ? row->Find(TileName(t)) : nullptr) {
                auto& button = tile->AddComponent<RewardButton>();
                button.selected = tile->Find("Selected");
                button.notSelected = tile->Find("NotSelected");
                button.tick = tile->Find("Tick");
                engine::Node* label = tile->Find("Label");
                button.text = label ? label->GetComponent<engine::Text>() : nullptr;
                button.openedColor = opened;
                button.closedColor = closed;
                item.button = &button;
            }
            group.rewardItems.push_back(item);
        }
        // Added after its items are filled in, since the board's list receives a copy.
        board.rewardGroups.push_back(group);
    }
    if (section) {
        engine::Node* watch = section->Find("WatchAdButton");
        board.watchAdButton = watch ? watch->GetComponent<engine::Button>() : nullptr;
        engine::Node* timerLabel = section->Find("Head/Timer");
        board.timerText = timerLabel ? timerLabel->GetComponent<engine::Text>() : nullptr;
    }

    // The section's place is known once the shop is laid out, so the banner measures it when it opens the shop.
    engine::Ref<engine::Node> page = scene.Find(ShopSections);
    // The nodes are captured as references that can be tested at click time, because the click
    // comes long after this call and they may be gone by then.
    auto openBoard = [page, column = engine::Ref<engine::Node>(content), board = engine::Ref<engine::Node>(section)] {
        VLShopManager* shop = VLShopManager::Instance();
        if (!shop) return;
        // The shop goes to its page before the measuring, so that the section is laid out in its
        // shown state. If a node is missing, the shop still opens, just without the scroll.
        shop->GoToDailyReward();
        if (!page || !column || !board) return;
        shop->dailyrewardYPosition = SectionOffset(*page, *column, *board);
        // Moving the column up by the section's distance from its top brings the section to where
        // the column began.
        column->Rect().anchoredPosition.y = shop->dailyrewardYPosition;
    };
    // Connected while the board's node is still inactive, so an event raised as soon as the board
    // is enabled already finds the banner.
    if (engine::Node* hub = Hub()) {
        if (GetRewardBannerManager* banner = BuildBanner(*hub)) {
            banner->OnClicked.AddListener(openBoard);
            board.OnDailyRewardAvailable.AddListener(engine::Guard(*banner, [banner] { banner->ShowBanner(); }));
            board.OnDailyRewardCompleted.AddListener(engine::Guard(*banner, [banner] { banner->HideBanner(); }));
        }
    }
    node.SetActive(true);
    return board;
}

}  // namespace vellora
