#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/catalogue/VLWardrobeCreator.h"
#include "wardrobe/drawer/IWardrobePanel.h"
#include "wardrobe/drawer/LMDressupManager.h"
#include "wardrobe/drawer/VLWardrobePanelManager.h"
#include "wardrobe/drawer/VLWardrobeSubCategoryPanel.h"

namespace vellora {

// The wardrobe drawer: for one of the five options, the player's items in three groups (owned, to buy, locked
// by level), each under headers of its sub-categories, behind three tabs. The game's drawer wears a clicked
// item on the dress-up avatar and marks the worn tiles; a display drawer only shows. A locked item's click says
// at which level it unlocks.
//
// Tiles and headers are kept in pools per group that only grow: opening an option sorts the catalogue anew (so
// purchases and level-ups show), sets as many tiles as each group needs and hides the rest.
class VLWardrobeDisplayManager : public IWardrobePanel {
public:
    static constexpr const char* NotAvailablePopupName = "WardrobeItemNotAvailablePopUp";
    // The tabs' sibling indices (ShowPanel).
    static constexpr int PurchasedTab = 3, ShopTab = 4, NotAvailableTab = 5;

    bool isGameWardrobe = true;
    bool showNotAvailable = true;

    engine::Ref<VLWardrobeCreator> wardrobeCreator;
    engine::Ref<const LMCommonWardrobeData> commonWardrobeData;
    engine::Ref<const VLGenderSpecificData> genderSpecificData;
    engine::Ref<LMDressupManager> dressupManager;

    engine::Ref<engine::Gradient> wardrobeGradient;
    engine::Ref<engine::Image> hairIcon, topIcon, bottomIcon, shoesIcon, accessoriesIcon;

    engine::Ref<engine::Node> mainPanel;
    engine::Ref<engine::Node> dressSetRectTransform;
    engine::Ref<engine::ContentSizeFitter> dressSetContentSizeFitter;
    engine::Ref<engine::VerticalLayoutGroup> dressSetVerticalLayoutGroup;
    engine::Ref<engine::ScrollRect> dressSetScrollRect;
    // Shown on the owned tab while nothing is owned.
    engine::Ref<engine::Node> notAvaialbleGraphicGO;

    engine::Ref<engine::Node> availableHolder, notPurchasedHolder, notAvailableHolder;
    // The list area, moved next to the chosen tab.
    engine::Ref<engine::Node> wardrobeItemHolder;
    engine::Ref<engine::Node> notPurchasedSpliter, notAvailableSpliter;

    engine::Ref<VLWardrobePanelManager> panelTemplate;
    engine::Ref<VLWardrobeSubCategoryPanel> subTitleTemplate;

    engine::Ref<engine::Text> availableButtonText, notPurchasedButtonText, notAvailableButtonText;

    // Opens option 0..4 (an option button): builds it and shows the owned tab, or the shop tab when nothing of
    // the option is owned.
    void ShowMenu(int option);
    // Shows a tab by its sibling index: PurchasedTab (owned and to buy), ShopTab (to buy), NotAvailableTab.
    void ShowPanel(int siblingIndex);
    // Marks the tiles of what the game's avatar wears.
    void ShowSelectedItems();
    // The shop price of `item`.
    std::int32_t GetPrice(const WardrobeItem& item) const;

    void WardrobePanelClicked(const WardrobeItem& item, std::optional<WardrobeOptions> option,
                              WardrobeItemStatus status) override;
    // Not for the drawer: its tiles always carry their option. Throws std::logic_error.
    void WardrobePanelClicked(const WardrobeItem& currentItem, WardrobeItemStatus currentStatus) override;

    // The option shown last, and how many tiles the tab shown last lists.
    WardrobeOptions CurrentOption() const { return _currentOption; }
    int CurrentCount() const { return _currentSubcategoryAvailabaleCount; }

protected:
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    // The three groups, indexed by their status.
    static constexpr std::size_t GroupCount = 3;
    using Tiles = std::vector<engine::Ref<VLWardrobePanelManager>>;
    using Headers = std::vector<engine::Ref<VLWardrobeSubCategoryPanel>>;

    void SetupWardrobe(WardrobeOptions option);
    void GrowTiles(WardrobeItemStatus status, int needed);
    void GrowHeaders(WardrobeItemStatus status, int needed);
    void FillTiles(WardrobeItemStatus status);
    void PlaceTiles(WardrobeItemStatus status);
    void ShowGroup(WardrobeItemStatus status, bool shown);
    void RefreshCategoryCount(int siblingIndex);
    void ShowNotAvailable(const WardrobeItem& item);

    VLWardrobeCreator& Creator() const;
    const VLGenderSpecificData& GenderData() const;

    std::array<Tiles, GroupCount> panels_;
    std::array<Headers, GroupCount> subtitles_;
    std::array<int, VLWardrobeData::WardrobeItemStatusCount> newPanelCount{}, maxPanelCount{};
    std::array<int, VLWardrobeData::WardrobeItemStatusCount> newSubcategoryCount{}, maxSubcategoryCount{};
    WardrobeOptions _currentOption = WardrobeOptions::Hairstyle;
    int _currentSubcategoryAvailabaleCount = 0;
};

}  // namespace vellora
