/*
 * Shows one clothing category as pooled tiles under sub-category headers, in three groups: owned,
 * to buy and locked. ShowMenu drives it: SetupWardrobe refreshes the creator's lists, grows the
 * pools, fills tiles and headers and puts tiles under their headers, then ShowPanel decides which
 * headers are visible and counts the tiles. Pool members are reused, so the order must hold:
 * placing reads the item a tile was filled with and the sub-category of its header. Clicks on
 * tiles come back through WardrobePanelClicked.
 */
#include "wardrobe/drawer/VLWardrobeDisplayManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/save/VLPlayerData.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/layout/LayoutRebuilder.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

namespace {

using Status = VLWardrobeData::WardrobeItemStatus;
using Options = VLWardrobeData::WardrobeOptions;

// The three groups of the drawer. Selected is not among them: it is the mark ShowSelectedItems
// gives a worn tile, which stays in its group's pool.
constexpr Status Owned = Status::Available, ToBuy = Status::NotPurchased, Locked = Status::NotAvailable;
// The order in which the pools are grown.
constexpr Status PoolOrder[] = {Owned, Locked, ToBuy};

// The status number indexes the pools and their count arrays, so the values of these three
// statuses must stay within those arrays.
std::size_t Group(Status status) { return static_cast<std::size_t>(status); }

// The node to show, hide and move for a tile, which need not be the one its component sits on.
engine::Node& RootOf(VLWardrobePanelManager& tile) {
    return tile.panelObject ? *tile.panelObject.Get() : tile.GetNode();
}

// A header's node name, one per group and sub-category ("ShopFullDress"), so that each has a path of its own.
std::string HeaderName(Status status, VLWardrobeData::DressSubCategory subCategory) {
    std::string name = status == Owned ? "Purchased" : status == ToBuy ? "Shop" : "Locked";
    for (const char c : VLWardrobeCreator::DressSubCategoryName(subCategory)) {
        if (c != ' ') name += c;
    }
    return name;
}

engine::Node& RootOf(VLWardrobeSubCategoryPanel& header) { return header.GetNode(); }

// Grows `pool` to `needed` members, copies of `original` made under `holder` (just before `before` when given),
// or hides its members from `needed` on; `largest` is the most the pool ever held.
template <class T>
void Grow(std::vector<engine::Ref<T>>& pool, int needed, int& largest, const T* original, engine::Node* holder,
          engine::Node* before) {
    // With `largest` 8 and `needed` 5, members 5 to 7 are hidden and nothing is made; a later need
    // of 10 makes only 8 and 9. Members below `needed` are not switched on here: PlaceTiles does
    // that for tiles and ShowGroup for headers.
    if (needed <= largest) {
        for (std::size_t i = static_cast<std::size_t>(needed); i < pool.size(); ++i) {
            if (pool[i]) RootOf(*pool[i]).SetActive(false);
        }
        return;
    }
    // Template and holder are demanded only when the pool has to grow, so a large enough pool
    // works without them.
    if (!original || !holder) throw std::logic_error("VLWardrobeDisplayManager has no template or holder to grow from");
    for (int i = largest; i < needed; ++i) {
        engine::Node& copy = engine::Engine::Current().Instantiate(original->GetNode(), *holder);
        copy.SetName(original->GetNode().Name());
        // The index is read again for each copy because every insertion pushes `before` one place
        // on; the copies therefore stand in the order they were made.
        if (before) copy.SetSiblingIndex(before->SiblingIndex());
        pool.emplace_back(copy.GetComponent<T>());
    }
    largest = needed;
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void VLWardrobeDisplayManager::Start() {
    const VLGenderSpecificData& data = GenderData();
    const std::size_t gender = VLGenderSpecificData::Index(VLPlayerData::gender());
    // Pairs each icon image with its sprite name for the player's gender. They are set once, at
    // start; changing the category leaves them alone, and an image that is not assigned is
    // skipped.
    const std::pair<const engine::Ref<engine::Image>*, const std::string*> icons[] = {
        {&hairIcon, &data.HairIcon[gender]},       {&topIcon, &data.TopIcon[gender]},
        {&bottomIcon, &data.BottomIcon[gender]},   {&shoesIcon, &data.ShoesIcon[gender]},
        {&accessoriesIcon, &data.AccessoriesIcon[gender]},
    };
    for (const auto& [image, sprite] : icons) {
        if (engine::Image* icon = image->Get()) icon->SetArtFile(WardrobeSpriteNames::File(*sprite));
    }
    if (isGameWardrobe) {
        if (engine::Gradient* gradient = wardrobeGradient.Get()) {
            gradient->SetColors(data.WardrobeDrawerBackgroundGradient[gender]);
        }
    }
}

void VLWardrobeDisplayManager::OnInstantiated(const engine::CloneMap& map) {
    // Each loop takes references of one type, since a braced list needs a common pointer type. A
    // new reference member belongs in the loop of its type or on a line of its own.
    for (auto* ref : {&mainPanel, &dressSetRectTransform, &notAvaialbleGraphicGO, &availableHolder, &notPurchasedHolder,
                      &notAvailableHolder, &wardrobeItemHolder, &notPurchasedSpliter, &notAvailableSpliter}) {
        *ref = map.Remap(*ref);
    }
    for (auto* ref : {&hairIcon, &topIcon, &bottomIcon, &shoesIcon, &accessoriesIcon}) *ref = map.Remap(*ref);
    for (auto* ref : {&availableButtonText, &notPurchasedButtonText, &notAvailableButtonText}) *ref = map.Remap(*ref);
    wardrobeCreator = map.Remap(wardrobeCreator);
    dressupManager = map.Remap(dressupManager);
    wardrobeGradient = map.Remap(wardrobeGradient);
    dressSetContentSizeFitter = map.Remap(dressSetContentSizeFitter);
    dressSetVerticalLayoutGroup = map.Remap(dressSetVerticalLayoutGroup);
    dressSetScrollRect = map.Remap(dressSetScrollRect);
    panelTemplate = map.Remap(panelTemplate);
    subTitleTemplate = map.Remap(subTitleTemplate);
    // The pooled tiles and headers are references too and go through the map like the rest.
    for (auto& pool : panels_) {
        for (auto& tile : pool) tile = map.Remap(tile);
    }
    for (auto& pool : subtitles_) {
        for (auto& header : pool) header = map.Remap(header);
    }
}

void VLWardrobeDisplayManager::ShowMenu(int option) {
    // The number is checked before the cast and before anything changes, as it later indexes the
    // creator's lists.
    if (option < 0 || static_cast<std::size_t>(option) >= VLWardrobeData::WardrobeOptionsCount) {
        throw std::out_of_range("option");
    }
    // Read before the navigation call, so that only opening the drawer navigates; switching
    // category in an open drawer does not.
    const bool wasShown = mainPanel && mainPanel->ActiveInHierarchy();
    SetupWardrobe(static_cast<Options>(option));
    if (!isGameWardrobe && !wasShown) {
        if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) {
            navigation->ShowPanel(VLNavigationSystem::PanelType::DressupPanel, true);
        }
    }
    // ShowPanel has to run first because it sets the count tested next. With no owned shoes, for
    // example, the count is 0 and the drawer opens on the shop tab, even if that is empty as well.
    ShowPanel(PurchasedTab);
    if (_currentSubcategoryAvailabaleCount == 0) ShowPanel(ShopTab);
}

void VLWardrobeDisplayManager::SetupWardrobe(Options option) {
    VLWardrobeCreator& creator = Creator();
    // Comes first, because the counts, sub-categories and items below are all read from the
    // creator.
    creator.RefreshWardrobe();
    // Must be set before filling and placing, which both read it.
    _currentOption = option;
    for (const Status status : PoolOrder) GrowTiles(status, creator.GetCount(status, option));
    for (const Status status : PoolOrder) {
        GrowHeaders(status, static_cast<int>(creator.GetSubtitle(status, option).size()));
    }
    // With showNotAvailable off, the locked pool is still grown above but its tiles are neither
    // filled nor placed.
    if (showNotAvailable) FillTiles(Locked);
    FillTiles(Owned);
    FillTiles(ToBuy);

    std::vector<Status> groups{Owned, ToBuy};
    if (showNotAvailable) groups.push_back(Locked);
    for (const Status status : groups) {
        const auto subtitles = creator.GetSubtitle(status, option);
        Headers& headers = subtitles_[Group(status)];
        // Goes through the whole pool, not just the needed part, so headers left from a category
        // with more sub-categories are hidden. Those in use are only named here; ShowGroup makes
        // them visible.
        for (std::size_t i = 0; i < headers.size(); ++i) {
            VLWardrobeSubCategoryPanel* header = headers[i].Get();
            if (!header) continue;
            if (i < subtitles.size()) {
                header->SetText(subtitles[i]);
                header->GetNode().SetName(HeaderName(status, subtitles[i]));
            } else {
                header->GetNode().SetActive(false);
            }
        }
    }
    // Waits until the headers have their sub-categories, since tiles are matched against them.
    for (const Status status : groups) PlaceTiles(status);

    // The list is laid out after the tiles have moved, so that its size fits the new contents.
    if (engine::Node* list = dressSetRectTransform.Get()) engine::LayoutRebuilder::ForceRebuild(*list);
    // Only the in-game drawer marks worn items; without an avatar this call would throw.
    if (isGameWardrobe) ShowSelectedItems();
}

void VLWardrobeDisplayManager::GrowTiles(Status status, int needed) {
    const std::size_t group = Group(status);
    // Records how many tiles are in use, which the pool's size does not tell once it has been
    // larger. PlaceTiles reads it.
    newPanelCount[group] = needed;
    // New owned and to-buy tiles stand before the to-buy group's splitter, new locked ones in the locked holder;
    // placing moves them under their headers.
    engine::Node* before = status == Locked ? nullptr : notPurchasedSpliter.Get();
    Grow(panels_[group], needed, maxPanelCount[group], panelTemplate.Get(),
         before ? before->Parent() : notAvailableHolder.Get(), before);
}

void VLWardrobeDisplayManager::GrowHeaders(Status status, int needed) {
    const std::size_t group = Group(status);
    newSubcategoryCount[group] = needed;
    // Owned headers stand before the to-buy group's splitter, to-buy headers before the locked group's, locked
    // headers at the end of the locked group's holder.
    engine::Node* before = status == Owned   ? notPurchasedSpliter.Get()
                           : status == ToBuy ? notAvailableSpliter.Get()
                                             : nullptr;
    Grow(subtitles_[group], needed, maxSubcategoryCount[group], subTitleTemplate.Get(),
         before ? before->Parent() : notAvailableHolder.Get(), before);
}

void VLWardrobeDisplayManager::FillTiles(Status status) {
    const auto& lists = Creator().ItemList[static_cast<std::size_t>(_currentOption)];
    const auto& items = VLWardrobeCreator::ItemsOf(lists, status);
    Tiles& pool = panels_[Group(status)];
    // Tile i takes item i. Surplus tiles keep the item of an earlier category, which is why
    // PlaceTiles stops at newPanelCount.
    for (std::size_t i = 0; i < items.size() && i < pool.size(); ++i) {
        if (pool[i]) pool[i]->Set(*this, *items[i], status, _currentOption);
    }
}

void VLWardrobeDisplayManager::PlaceTiles(Status status) {
    const std::size_t group = Group(status);
    Tiles& pool = panels_[group];
    // The whole group is hidden first, so a tile that finds no header below stays out of sight
    // even if it was shown for the last category.
    for (auto& tile : pool) {
        if (tile) RootOf(*tile).SetActive(false);
    }
    const Headers& headers = subtitles_[group];
    const auto neededHeaders = static_cast<std::size_t>(newSubcategoryCount[group]);
    std::vector<std::int32_t> placed;
    for (std::size_t i = 0; i < static_cast<std::size_t>(newPanelCount[group]) && i < pool.size(); ++i) {
        VLWardrobePanelManager* tile = pool[i].Get();
        const WardrobeItem* item = tile ? tile->CurrentItem() : nullptr;
        if (!item || VLWardrobeCreator::GetWardrobeOption(item->Type) != _currentOption) continue;
        const auto sub = VLWardrobeCreator::SubCategoryConverter(item->Type);
        for (std::size_t h = 0; h < neededHeaders && h < headers.size(); ++h) {
            VLWardrobeSubCategoryPanel* header = headers[h].Get();
            if (!header || header->SubCategory != sub || !header->ItemHolder) continue;
            // An item is shown once. If item 12 is in the list twice, the second tile finds its id
            // already placed and stays hidden.
            if (std::find(placed.begin(), placed.end(), item->ID) != placed.end()) break;
            engine::Node& root = RootOf(*tile);
            root.SetParent(*header->ItemHolder.Get());
            root.SetActive(true);
            placed.push_back(item->ID);
        }
    }
}

void VLWardrobeDisplayManager::ShowPanel(int siblingIndex) {
    if (siblingIndex < PurchasedTab || siblingIndex > NotAvailableTab) throw std::out_of_range("siblingIndex");
    ShowGroup(Owned, siblingIndex == PurchasedTab);
    // To-buy items are listed on the purchased tab too, along with the owned ones; only the locked
    // tab leaves them out.
    ShowGroup(ToBuy, siblingIndex != NotAvailableTab);
    ShowGroup(Locked, siblingIndex == NotAvailableTab);
    if (engine::Node* holder = wardrobeItemHolder.Get()) {
        holder->SetSiblingIndex(0);
        // The tab number doubles as the holder's place among its siblings, so changing a tab
        // constant also moves the holder.
        holder->SetSiblingIndex(siblingIndex);
    }
    // Has to follow the ShowGroup calls, because it counts only under headers they left active.
    RefreshCategoryCount(siblingIndex);
    if (engine::ScrollRect* scroll = dressSetScrollRect.Get()) scroll->SetNormalizedPosition({1.0f, 1.0f});
}

void VLWardrobeDisplayManager::ShowGroup(Status status, bool shown) {
    for (auto& header : subtitles_[Group(status)]) {
        if (!header) continue;
        bool hasTile = false;
        if (shown && header->ItemHolder) {
            for (const auto& child : header->ItemHolder->Children()) {
                // ActiveSelf looks at the tile's own switch. The header may still be inactive from
                // the last tab, and a test that included parents would then find no tile and keep
                // it hidden.
                if (child->ActiveSelf() && child->GetComponent<VLWardrobePanelManager>()) {
                    hasTile = true;
                    break;
                }
            }
        }
        header->GetNode().SetActive(hasTile);
    }
}

void VLWardrobeDisplayManager::RefreshCategoryCount(int siblingIndex) {
    const Status status = siblingIndex == PurchasedTab ? Owned : siblingIndex == ShopTab ? ToBuy : Locked;
    // The tiles the tab lists: those shown under its group's shown headers (counted so even while the drawer
    // itself is hidden).
    int count = 0;
    for (auto& header : subtitles_[Group(status)]) {
        if (!header || !header->GetNode().ActiveSelf() || !header->ItemHolder) continue;
        for (const auto& child : header->ItemHolder->Children()) {
            if (child->ActiveSelf() && child->GetComponent<VLWardrobePanelManager>()) ++count;
        }
    }
    // ShowMenu reads this to choose between the purchased and the shop tab.
    _currentSubcategoryAvailabaleCount = count;
    engine::Node* empty = notAvaialbleGraphicGO.Get();
    if (siblingIndex == PurchasedTab && count == 0) {
        if (empty) empty->SetActive(true);
        SetLabel(availableButtonText, "PURCHASED (0)");
        return;
    }
    if (empty) empty->SetActive(false);
    // Only the open tab carries its number: with 7 items to buy the shop tab gives "PURCHASED",
    // "SHOP (7)" and "NOT AVAILABLE".
    const std::string number = " (" + std::to_string(count) + ")";
    SetLabel(availableButtonText, siblingIndex == PurchasedTab ? "PURCHASED" + number : "PURCHASED");
    SetLabel(notPurchasedButtonText, siblingIndex == ShopTab ? "SHOP" + number : "SHOP");
    SetLabel(notAvailableButtonText, siblingIndex == NotAvailableTab ? "NOT AVAILABLE" + number : "NOT AVAILABLE");
}

void VLWardrobeDisplayManager::ShowSelectedItems() {
    LMDressupManager* dressup = dressupManager.Get();
    VLAvatarDressupManager* avatar = dressup ? dressup->AvatarDressupManager.Get() : nullptr;
    if (!avatar) throw std::logic_error("VLWardrobeDisplayManager has no dress-up avatar");
    const std::vector<std::int32_t> ids = avatar->GetItemIDs();
    // Each tile takes its final mark at once, so a tile that stays worn announces nothing again.
    for (const Status status : {Owned, ToBuy}) {
        for (auto& tile : panels_[Group(status)]) {
            if (!tile) continue;
            const WardrobeItem* item = tile->CurrentItem();
            const bool worn = item && std::find(ids.begin(), ids.end(), item->ID) != ids.end();
            // A tile no longer worn returns to its group's status, which clears an earlier
            // Selected mark.
            tile->SetColor(worn ? Status::Selected : status);
        }
    }
}

std::int32_t VLWardrobeDisplayManager::GetPrice(const WardrobeItem& item) const {
    const LMCommonWardrobeData* common = commonWardrobeData.Get();
    if (!common) throw std::logic_error("VLWardrobeDisplayManager has no price table");
    // The invoice uses the same GetShopPrice, so a tile and its invoice line agree on the price.
    return common->GetShopPrice(item);
}

void VLWardrobeDisplayManager::WardrobePanelClicked(const WardrobeItem& item, std::optional<WardrobeOptions>,
                                                    WardrobeItemStatus status) {
    // An item still to buy is worn just like an owned one; the checkout charges for it later.
    // Selected is refused, so a worn tile has to report the status of its group.
    switch (status) {
        case Locked: ShowNotAvailable(item); return;
        case Owned:
        case ToBuy:
            if (!isGameWardrobe) return;
            if (LMDressupManager* dressup = dressupManager.Get()) dressup->WearItem(item.ID);
            // Comes after the item is worn, as the marks are taken from what the avatar then
            // wears.
            ShowSelectedItems();
            return;
        default: throw std::out_of_range("status");
    }
}

// The interface's form for tiles without an option. The drawer's tiles are filled with one, so a
// call here is a wiring error.
void VLWardrobeDisplayManager::WardrobePanelClicked(const WardrobeItem&, WardrobeItemStatus) {
    throw std::logic_error("The wardrobe drawer's tiles report their option");
}

void VLWardrobeDisplayManager::ShowNotAvailable(const WardrobeItem& item) {
    engine::Ref<platform::Popup> made = platform::Views::Current().GetPopup(NotAvailablePopupName);
    platform::Popup* popup = made.Get();
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    popup->SetLabels({"Wardrobe item not available\nUnlocks at <color=#a662f7>Level " +
                      std::to_string(item.AvailableLevel) + "</color>"});
    popup->SetImages({item.ImageSprite});
    // The item's picture is wardrobe art in the item's colours rather than a sprite of the table.
    for (engine::Image* image : popup->GetNode().GetComponentsInChildren<engine::Image>(true)) {
        if (image->Sprite() != item.ImageSprite) continue;
        image->SetArtFile(WardrobeSpriteNames::File(item.ImageSprite));
        image->SetSlotColors(item.Colors);
    }
    popup->SetButtonActions({engine::Guard(*popup, [popup] { popup->Hide(); })});
    popup->Show();
}

// Throws rather than returning null, so callers use the result unchecked; GenderData works the
// same way.
VLWardrobeCreator& VLWardrobeDisplayManager::Creator() const {
    VLWardrobeCreator* creator = wardrobeCreator.Get();
    if (!creator) throw std::logic_error("VLWardrobeDisplayManager has no wardrobe creator");
    return *creator;
}

const VLGenderSpecificData& VLWardrobeDisplayManager::GenderData() const {
    const VLGenderSpecificData* data = genderSpecificData.Get();
    if (!data) throw std::logic_error("VLWardrobeDisplayManager has no gender data");
    return *data;
}

}  // namespace vellora
