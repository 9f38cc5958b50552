/*
 * Draws one catalogue item on a clickable tile and passes clicks on to a receiver. Either form of
 * Set stores the receiver and the option, then SetImage fills in the picture, price and lock and
 * keeps the item and status that SetColor and PanelClicked read later. A tile can be set again for
 * another item. The selection events are static, so one subscription hears the tiles of all
 * drawers.
 */
#include "wardrobe/drawer/VLWardrobePanelManager.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Guard.h"
#include "engine/ui/Button.h"
#include "platform/audio/AudioManager.h"
#include "platform/settings/Settings.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

namespace {

using Status = VLWardrobeData::WardrobeItemStatus;
using Type = VLWardrobeData::ImageType;

// The angle about z, in degrees, of the rotation quaternion (x, y, z, w).
float AngleAboutZ(const std::array<float, 4>& q) {
    // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), hence the doubling. With z = w
    // = 0.7071, atan2 gives 45 degrees and the result is 90.
    return 2.0f * std::atan2(q[2], q[3]) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

void VLWardrobePanelManager::Awake() {
    if (auto* button = GetNode().GetComponent<engine::Button>()) {
        button->onClick.AddListener(engine::Guard(*this, [this] { PanelClicked(); }));
    }
}

void VLWardrobePanelManager::OnInstantiated(const engine::CloneMap& map) {
    // The references to the tile's own parts are remapped for the clone. commonWardrobeData is
    // left as it is, so it is not looked up in the map.
    panelObject = map.Remap(panelObject);
    imagePanel = map.Remap(imagePanel);
    priceText = map.Remap(priceText);
    selectionIndicatorBadge = map.Remap(selectionIndicatorBadge);
    indicatorGradient = map.Remap(indicatorGradient);
    wardrobeBackgroundImage = map.Remap(wardrobeBackgroundImage);
    lockIcon = map.Remap(lockIcon);
}

void VLWardrobePanelManager::Set(IWardrobePanel& receiver, const WardrobeItem& item, WardrobeItemStatus status,
                                 WardrobeOptions option) {
    _currentOptions = option;
    _wardrobeManager = &receiver;
    SetImage(item, status);
}

void VLWardrobePanelManager::Set(IWardrobePanel& receiver, const WardrobeItem& item, WardrobeItemStatus status) {
    // Drops an option left by an earlier Set in the drawer's form, because PanelClicked picks the
    // receiver's overload by whether an option is held.
    _currentOptions.reset();
    _wardrobeManager = &receiver;
    SetImage(item, status);
}

void VLWardrobePanelManager::SetImage(const WardrobeItem& item, WardrobeItemStatus status) {
    if (engine::Text* price = priceText.Get()) {
        engine::Node* box = price->GetNode().Parent();
        const bool toBuy = status == Status::NotPurchased;
        if (box) box->SetActive(toBuy);
        if (status == Status::NotAvailable) {
            if (engine::Image* face = wardrobeBackgroundImage.Get()) face->SetColor(LockedTint);
        }
        // The price is looked up only for an item to buy, so owned and locked items can be shown
        // without a price table, for which GetPrice would throw.
        if (toBuy) price->SetText(std::to_string(GetPrice(item)));
    }
    if (engine::Node* lock = lockIcon.Get()) lock->SetActive(status == Status::NotAvailable);
    engine::Node* root = panelObject ? panelObject.Get() : &GetNode();
    root->SetName("Item" + std::to_string(item.ID));
    root->SetActive(true);
    // Only the address is kept, so the item must stay where it is in memory for as long as the
    // tile may be clicked.
    _currentItem = &item;
    _currentStatus = status;
    if (engine::Image* picture = imagePanel.Get()) {
        picture->SetArtFile(WardrobeSpriteNames::File(item.ImageSprite));
        picture->SetSlotColors(item.Colors);
        engine::RectTransform& rect = picture->GetNode().Rect();
        rect.sizeDelta = {item.ImageWidth, item.ImageHeight};
        rect.anchoredPosition = {item.LocalPosition[0], item.LocalPosition[1]};
        rect.rotation = AngleAboutZ(item.LocalRotation);
        // The rect's fields are written directly through a reference, so the change is reported
        // once, after all three are set.
        engine::Node::MarkChanged();
    }
}

void VLWardrobePanelManager::SetColor(WardrobeItemStatus status) {
    // This tests the status given to Set, not the argument, which only says worn or not. On a tile
    // to buy, the calls Selected, Selected, Available raise one selected event, nothing, then one
    // deselected event; an owned tile changes its mark without events.
    const bool toBuy = _currentStatus == Status::NotPurchased;
    if (status == Status::Selected) {
        if (engine::Node* badge = selectionIndicatorBadge.Get()) badge->SetActive(true);
        if (engine::Gradient* gradient = indicatorGradient.Get()) gradient->SetEnabled(true);
        if (toBuy && !isPreviouslySelected) {
            // The flag changes before the event goes out, so a listener that marks this tile again
            // does not raise the event twice.
            isPreviouslySelected = true;
            onWardrobeItemSelected.Invoke();
        }
        return;
    }
    if (toBuy && isPreviouslySelected) {
        isPreviouslySelected = false;
        onWardrobeItemDeselected.Invoke();
    }
    if (engine::Node* badge = selectionIndicatorBadge.Get()) badge->SetActive(false);
    if (engine::Gradient* gradient = indicatorGradient.Get()) gradient->SetEnabled(false);
}

void VLWardrobePanelManager::PanelClicked() {
    IWardrobePanel* receiver = _wardrobeManager.Get();
    if (!receiver || !_currentItem) return;
    // The item is held locally, so the sound below still matches the clicked item if the receiver
    // sets this tile to another one during the call.
    const WardrobeItem& item = *_currentItem;
    if (_currentOptions) {
        receiver->WardrobePanelClicked(item, _currentOptions, _currentStatus);
    } else {
        receiver->WardrobePanelClicked(item, _currentStatus);
    }
    if (platform::Settings::Current().GetInt(SFXToggleKey, 1) == 1) {
        platform::AudioManager::Current().PlaySound(ClickSound(item.Type), 1.0f);
    }
}

std::int32_t VLWardrobePanelManager::GetPrice(const WardrobeItem& item) const {
    const LMCommonWardrobeData* common = commonWardrobeData.Get();
    if (!common) throw std::logic_error("VLWardrobePanelManager has no price table");
    return common->GetShopPrice(item);
}

std::string VLWardrobePanelManager::ClickSound(ImageType type) {
    switch (type) {
        case Type::Beard:
        case Type::Hairstyle: return "VELL_OutFitHairSelection_Ok";
        case Type::TopInner:
        case Type::FullDress:
        case Type::BottomInner: return "VELL_OutFitDressSelect_Ok";
        case Type::Bottom: return "VELL_OutFitSkirtSelect_Ok";
        case Type::Shoes: return "VELL_OutFitShoesSelect_Ok";
        // Any type not listed above shares this sound, so a newly added type needs no case of its
        // own to be heard.
        default: return "VELL_OutFitOrnamentSelect_Ok";
    }
}

}  // namespace vellora
