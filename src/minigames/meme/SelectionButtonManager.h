#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "platform/contentpacks/Sprite.h"

namespace engine {
class Button;
class Gradient;
class Image;
class Node;
class Text;
}  // namespace engine

namespace vellora {

// One option of the template panel: a picture with text slots for a meme's overlays, and a selection look.
// Every option hears the one class-wide selection event, so exactly the chosen one shows as chosen.
class SelectionButtonManager : public engine::Component {
public:
    using Picture = std::shared_ptr<const platform::Sprite>;

    // One text slot: it remembers the colour and box last given to its text, so the preview can copy them.
    struct TextsData {
        engine::Ref<engine::Text> ButtonText;
        engine::Color ButtonClr;
        engine::Vector2 MinPos;
        engine::Vector2 MaxPos;
    };

    // Raised by an option when tapped: its position and its picture.
    static inline engine::Event<int, Picture> onOptionSelected;

    engine::Ref<engine::Image> buttonImage;
    std::vector<TextsData> ButtonTextdata;
    engine::Ref<engine::Node> selectionIndicator;
    engine::Ref<engine::Gradient> selectionGrad;
    engine::Ref<engine::Button> button;
    int buttonID = 0;

    // Shows `sprite` as the option at `position`, its one tap action raising the selection, chosen when
    // `position` is `firstSelected`.
    void SetSelectionPanelButton(Picture sprite, int position, int firstSelected);
    void SelectOption();
    void OnSelection(int position, const Picture& sprite);
    const Picture& CurrentPicture() const { return picture_; }

    void HideTexts();
    // Shows slot `slot` with the overlay's text, colour and box; false when the option has no such slot.
    bool ShowText(std::size_t slot, const MemeCatalogue::TextOverlay& overlay);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSelected(bool selected);

    Picture picture_;
    engine::Subscription selection_;
};

}  // namespace vellora
