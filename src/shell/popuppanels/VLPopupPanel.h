#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popuppanels/IDisplayPopupPanel.h"
#include "shell/popuppanels/VLPopupPanelData.h"

namespace vellora {

// The popup panel filled from its data asset: per popup kind a title, a description format filled with the
// caller's texts, an icon and up to three buttons. The kind and the description's values are checked first: a
// popup that cannot be shown is logged and leaves the panel as it was. Asked while its panel shows, it
// changes the panel half a second later.
class VLPopupPanel : public engine::Component, public IDisplayPopupPanel {
public:
    using Button1 = Action;
    using Button2 = Action;
    using Button3 = Action;
    using Button4 = Action;

    static constexpr double RelaunchDelay = 0.5;

    std::shared_ptr<const VLPopupPanelData> PopupData;
    engine::Ref<engine::Image> PopupImage;
    engine::Ref<engine::Image> WardrobeImage;
    engine::Ref<engine::Gradient> PopupGradient;
    engine::Ref<engine::Node> PopupOutline;  // the ring around the icon
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Node> ShareButtonGroup;
    engine::Ref<engine::Image> RawIcon;
    engine::Ref<engine::Button> BackgroundButton;
    std::array<engine::Ref<engine::Button>, 4> Buttons;
    std::array<engine::Ref<engine::Text>, 4> ButtonDescription;
    std::array<engine::Ref<engine::Node>, 4> ButtonObject;
    std::array<engine::Ref<engine::Node>, 4> ButtonVerticalLineObject;
    engine::Ref<engine::Node> PanelTransform;
    engine::Ref<engine::LayoutElement> TopElement;
    engine::Ref<engine::LayoutElement> IconElement;
    engine::Ref<engine::LayoutElement> MiddleElement;
    engine::Ref<engine::Node> TitleObject;
    engine::Ref<engine::LayoutElement> TitleElement;
    engine::Ref<engine::LayoutElement> DescriptionElement;
    engine::Ref<engine::Node> PopupPanel;

    // Shows `type`; `info` (may be null) fills the description's placeholders. False, logged, when the kind is
    // none or `info` holds fewer values than the description needs.
    bool DisplayPopup(PopupType type, const std::vector<std::string>* info, const Button1& button1,
                      const Button2& button2, const Button3& button3, const Button4& button4,
                      const WardrobeItem* wardrobeItem);
    // The maps form is not built for this panel: it logs and shows nothing.
    bool DisplayPopup(PopupType type, const TextMap& textValuesDictionary, const ButtonMap& buttonDelegatesDictionary,
                      const WardrobeItem* wardrobeItem, const SpriteMap& buttonSpritesDictionary) override;
    void CloseMenu() override;

private:
    struct Request {
        PopupType type;
        std::optional<std::vector<std::string>> info;
        std::array<Action, 4> buttons;
        const WardrobeItem* wardrobeItem;
    };
    engine::Routine LaunchLater(Request request);
    void Launch(const Request& request);
    void SetIcon(const VLPopupPanelData::Entry& entry, const Request& request);
    engine::Routine FitRawIcon();
    void ShowButton(std::size_t index, const std::string& text, const Action& action);
};

}  // namespace vellora
