#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/popuppanels/IDisplayPopupPanel.h"

namespace vellora {

// The popup panel whose parts are switched per popup kind and filled from maps keyed by element id. Each
// kind's setting names the elements it fills (some kinds borrow another kind's); everything a setting needs
// (the kind, its title, its elements, the quest bar's numbers) is checked before anything changes, so a
// popup that cannot be shown is logged and leaves the panel as it was.
class LMPopupPanel : public engine::Component, public IDisplayPopupPanel {
public:
    template <class T>
    using ElementMap = std::map<PopupType, std::map<std::string, engine::Ref<T>>>;

    engine::Ref<engine::Node> WaitTimeSkipWithGold;
    engine::Ref<engine::Node> RewardCompletedGoldPanel;
    engine::Ref<engine::Node> BlankPanel;
    engine::Ref<engine::Node> BoostPopupAdsButtonGO;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> closeIconButton;
    engine::Ref<engine::Button> backgroundButton;
    std::map<PopupType, engine::Ref<engine::Node>> NotReadySpecificObjects;
    std::map<PopupType, engine::Ref<engine::Node>> PopupSpecificBGObjects;
    std::map<PopupType, engine::Ref<engine::Node>> PopupSpecificMainContentObjects;
    ElementMap<engine::Slider> PopupSpecificEnergyBar;
    ElementMap<engine::Button> PopupSpecificButtons;
    ElementMap<engine::Text> PopupSpecificText;
    ElementMap<engine::Image> PopupSpecificImage;
    // Raised with the kind once it is set up.
    engine::Event<PopupType> currentPopup;
    // What CloseMenu hides.
    engine::Ref<engine::Node> PopupPanel;

    bool DisplayPopup(PopupType type, const TextMap& textValuesDictionary, const ButtonMap& buttonDelegatesDictionary,
                      const WardrobeItem* wardrobeItem, const SpriteMap& buttonSpritesDictionary) override;
    // The array form is not built for this panel: it logs and shows nothing.
    void DisplayPopup(PopupType type, const std::vector<std::string>* info, const Action& button1,
                      const Action& button2, const Action& button3, const Action& button4,
                      const WardrobeItem* wardrobeItem);
    bool SetupPopup(PopupType type, const TextMap& textValuesDictionary, const ButtonMap& buttonDelegatesDictionary,
                    const WardrobeItem* wardrobeItem, const SpriteMap& buttonSpritesDictionary);
    void CloseMenu() override;

    // The texts of the faults, "{0}" the id and "{1}" the kind.
    static constexpr const char* ElementNotFound = "Button with id: {0} not found in Popup {1}";
    static constexpr const char* CannotParseCurrent = "Cannot Parse _csTextString1";
    static constexpr const char* CannotParseMax = "Cannot Parse _csTextString2";
    static constexpr const char* QuestDescription = "Complete Objective to Get Food Upload";

private:
    struct Setting;
    static const Setting& SettingOf(PopupType type);
    // The first fault of showing `type` with these maps, empty when it can be shown.
    std::string Fault(PopupType type, const Setting& setting, const TextMap& texts) const;
    void Apply(PopupType type, const Setting& setting, const TextMap& texts, const ButtonMap& buttons,
               const SpriteMap& sprites);
    void RemoveAllListeners();
};

}  // namespace vellora
