#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/catalogue/VLWardrobeData.h"
#include "wardrobe/catalogue/WardrobeItem.h"
#include "wardrobe/drawer/IWardrobePanel.h"

namespace vellora {

// One tile of the wardrobe: an item's picture, its shop price while it is to buy, a grey face and a lock while
// it is locked, and a mark while it is worn. A click goes to the receiver the tile was last set by, and plays
// the click sound of the item's kind.
//
// A tile that is to buy announces when it becomes worn (onWardrobeItemSelected) and when it stops being worn
// (onWardrobeItemDeselected), each once per change, so the dress-up game keeps its cart total up to date.
class VLWardrobePanelManager : public engine::Component {
public:
    using ImageType = VLWardrobeData::ImageType;
    using WardrobeOptions = VLWardrobeData::WardrobeOptions;
    using WardrobeItemStatus = VLWardrobeData::WardrobeItemStatus;

    // Stored setting: the sound effects play while it is 1 (the default).
    static constexpr const char* SFXToggleKey = "SFXToggle";
    // The tint of a locked tile's face.
    static constexpr engine::Color LockedTint{0.5f, 0.5f, 0.5f, 1.0f};

    static inline engine::Event<> onWardrobeItemSelected;
    static inline engine::Event<> onWardrobeItemDeselected;

    // The tile's root, named "Item{ID}" after its item.
    engine::Ref<engine::Node> panelObject;
    engine::Ref<engine::Image> imagePanel;
    engine::Ref<const LMCommonWardrobeData> commonWardrobeData;
    // The price; its parent is the price box, shown only while the item is to buy.
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Node> selectionIndicatorBadge;
    engine::Ref<engine::Gradient> indicatorGradient;
    engine::Ref<engine::Image> wardrobeBackgroundImage;
    // The lock over a locked tile.
    engine::Ref<engine::Node> lockIcon;

    // The drawer's form: `receiver` gets the clicks with the tile's option.
    void Set(IWardrobePanel& receiver, const WardrobeItem& item, WardrobeItemStatus status, WardrobeOptions option);
    // A level card's form: clicks go without an option.
    void Set(IWardrobePanel& receiver, const WardrobeItem& item, WardrobeItemStatus status);

    // Marks the tile worn (Selected) or not (any other status); see the class comment for the events.
    void SetColor(WardrobeItemStatus status);

    // The tile's button (the Button on the tile's node, there when the tile wakes). Does nothing before the
    // tile is set.
    void PanelClicked();

    // The shop price of `item`.
    std::int32_t GetPrice(const WardrobeItem& item) const;

    const WardrobeItem* CurrentItem() const { return _currentItem; }
    WardrobeItemStatus CurrentStatus() const { return _currentStatus; }

    // The click sound of an item of `type`.
    static std::string ClickSound(ImageType type);

protected:
    void Awake() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SetImage(const WardrobeItem& item, WardrobeItemStatus status);

    // Each tile keeps the receiver it was set by, so tiles of two drawers never answer to the wrong one.
    engine::Ref<IWardrobePanel> _wardrobeManager;
    const WardrobeItem* _currentItem = nullptr;
    std::optional<WardrobeOptions> _currentOptions;
    WardrobeItemStatus _currentStatus = WardrobeItemStatus::Available;
    bool isPreviouslySelected = false;
};

}  // namespace vellora
