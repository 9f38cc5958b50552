#pragma once
#include <functional>
#include <map>
#include <string>

#include "shell/popuppanels/PopupType.h"
#include "wardrobe/catalogue/WardrobeItem.h"

namespace vellora {

// A general popup panel that shows one popup kind at a time, filled from maps keyed by element id: texts,
// button actions and pictures (sprite names).
class IDisplayPopupPanel {
public:
    using TextMap = std::map<std::string, std::string>;
    using ButtonMap = std::map<std::string, std::function<void()>>;
    using SpriteMap = std::map<std::string, std::string>;
    // A button's action in the panels' array form.
    using Action = std::function<void()>;

    virtual ~IDisplayPopupPanel() = default;

    // Sets the panel up for `type`; false (logged, nothing changed) when it cannot.
    virtual bool DisplayPopup(PopupType type, const TextMap& textValuesDictionary,
                              const ButtonMap& buttonDelegatesDictionary, const WardrobeItem* wardrobeItem,
                              const SpriteMap& buttonSpritesDictionary) = 0;
    virtual void CloseMenu() = 0;
};

}  // namespace vellora
