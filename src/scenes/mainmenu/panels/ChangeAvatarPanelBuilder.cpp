/*
 * Builds the page on which the player picks an avatar icon, and wires it to the menu component on
 * the page's node. The menu receives the player data, the icon list, the preview image, the empty
 * grid and a hidden tile to copy; no icon tiles are made here. ScrollGrid also creates the
 * optimizer that is told of each scroll movement. Saving and discarding both go through the menu,
 * and Build returns the page's node, not the menu.
 */
#include "scenes/mainmenu/panels/ChangeAvatarPanelBuilder.h"

#include "account/profile/VLAvatarImageScript.h"
#include "account/profile/VLAvatarMenuManager.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/GridLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalScrollOptimizer.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

constexpr float PreviewSize = 160.0f;

// The scroll view: a masked box that scrolls its "Grid" up and down; returns the grid.
engine::Node& ScrollGrid(engine::Node& parent, engine::VerticalScrollOptimizer*& optimizer) {
    const Theme& look = Theme::Current();
    engine::Node& box = parent.AddChild("Avatars");
    UiFactory::HitArea(box);
    box.AddComponent<engine::RectMask>();
    UiFactory::Flexible(box, 1.0f, 1.0f);
    auto& scroll = box.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);

    engine::Node& grid = box.AddChild("Grid");
    auto& rect = grid.Rect();
    // Both anchors lie on the box's top edge and span its full width. With the pivot at the top
    // centre, the grid keeps its top in place and grows downwards as rows are added.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({ChangeAvatarPanelBuilder::TileSize, ChangeAvatarPanelBuilder::TileSize});
    layout.SetSpacing({look.spacing.medium, look.spacing.medium});
    // The column count is fixed, so rows follow from the number of icons: seven icons make three
    // rows, 3 * 140 = 420 units high plus two gaps.
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, ChangeAvatarPanelBuilder::Columns);
    layout.SetChildAlignment(engine::Alignment::UpperCenter);
    // The anchors give the grid no height of its own. The fitter takes it from the rows, and the
    // scroll range depends on that height.
    grid.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&grid);

    optimizer = &box.AddComponent<engine::VerticalScrollOptimizer>();
    optimizer->viewpoartRect = &box;
    optimizer->contentRect = &grid;
    // The capture copies the pointer itself, although the parameter is a reference to the caller's
    // variable. The listener therefore still works after that local variable in Build is gone.
    scroll.onValueChanged.AddListener(
        engine::Guard(*optimizer, [optimizer](engine::Vector2 position) { optimizer->ScrollValueChange(position); }));
    return grid;
}

// The tile every icon's tile is copied from: a button whose first child ("Icon") is what the scroll hides.
engine::Node& TileTemplate(engine::Node& panel) {
    // The template hangs on the panel and not in the grid, so it never takes up a cell among the
    // icons.
    engine::Node& tile = panel.AddChild("AvatarTemplate");
    UiFactory::Sized(tile, ChangeAvatarPanelBuilder::TileSize, ChangeAvatarPanelBuilder::TileSize);
    engine::Node& icon = UiFactory::Fill(tile, "Icon");
    auto& script = tile.AddComponent<VLAvatarImageScript>();
    script.avatarImage = &UiFactory::Picture(icon, "");
    UiFactory::HitArea(tile);
    tile.AddComponent<engine::Button>();
    tile.SetActive(false);
    return tile;
}

}  // namespace

engine::Node& ChangeAvatarPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                              VLNavigationSystem& navigation) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Change Avatar", true);
    auto& menu = page.node.AddComponent<VLAvatarMenuManager>();
    menu.playerDetails = &GameDataAssets::PlayerData();
    menu.avatarIcons = &GameDataAssets::AvatarIcons();
    menu.NavigationSystem = &navigation;
    // The header's back button does the same as "Discard": leaving this way does not save the
    // choice.
    page.header.back->onClick.AddListener(engine::Guard(menu, [&menu] { menu.DiscardChanges(); }));

    engine::Node& preview = page.content.AddChild("SelectedAvatar");
    UiFactory::Sized(preview, -1.0f, PreviewSize);
    menu.selectedAvatarImage = &UiFactory::Picture(preview, "");

    // ScrollGrid returns the grid and sets this pointer through its second parameter, so it must
    // run before the pointer is stored in the menu.
    engine::VerticalScrollOptimizer* optimizer = nullptr;
    menu.avatarContentRect = &ScrollGrid(page.content, optimizer);
    menu.AvatarVerticalScrollOptimizer = optimizer;
    menu.avatarPrefab = &TileTemplate(page.node);

    engine::Node& buttons = page.content.AddChild("Buttons");
    UiFactory::Row(buttons, look.spacing.medium);
    engine::Button& save = UiFactory::Button(buttons.AddChild("Save"), ButtonKind::Primary, "Save");
    engine::Button& discard = UiFactory::Button(buttons.AddChild("Discard"), ButtonKind::Secondary, "Discard");
    UiFactory::Flexible(save.GetNode(), 1.0f, -1.0f);
    UiFactory::Flexible(discard.GetNode(), 1.0f, -1.0f);
    save.onClick.AddListener(engine::Guard(menu, [&menu] { menu.SaveChanges(); }));
    discard.onClick.AddListener(engine::Guard(menu, [&menu] { menu.DiscardChanges(); }));
    return page.node;
}

}  // namespace vellora
