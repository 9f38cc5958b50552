#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "engine/ServiceSlot.h"
#include "engine/art/ColorCode.h"
#include "engine/ui/Color.h"

namespace vellora {

// The kinds of button every screen draws with.
enum class ButtonKind { Primary, Secondary, Danger, Disabled };

// Which of the theme's font sizes a text takes.
enum class TextStyle { Title, Heading, Body, Caption, Number, Button };

// The game's look in values: the palette, the font sizes, the spacing and the style of each kind of piece the
// screens are made of (buttons, pages, headers, cards, the bottom bar, toasts, popups, dialogs, sliders,
// switches and the welcome screen), read from data/theme.json. Colours are written as "#rrggbb[aa]" or as
// a name of the palette; sprites by their name in the sprite table. The members' initial values are the
// theme's defaults, which a value of the wrong kind (or a missing one) falls back to.
class Theme : public engine::ServiceSlot<Theme> {
public:
    struct Fonts {
        int title = 38;
        int heading = 28;
        int body = 24;
        int caption = 20;
        int number = 26;
        int button = 24;
    };
    struct Spacing {
        float small = 8.0f;
        float medium = 16.0f;
        float large = 24.0f;
    };
    struct Button {
        std::string sprite;
        engine::Color text;
        float height = 56.0f;
        // The raised edge along the bottom of the art: the label sits on the face above it.
        float depth = 8.0f;
    };
    struct Panel {
        engine::Color background;
        engine::Color textColor;
        std::string emptySprite = "PictureRocket";
        float emptySize = 120.0f;
        float padding = 24.0f;
    };
    struct Header {
        std::string sprite = "Header";
        float height = 96.0f;
        engine::Color titleColor;
        std::string backSprite = "ButtonRound";
        std::string backIcon = "IconBack";
        float backSize = 56.0f;
        float padding = 20.0f;
        // The raised edge along the bottom of the art.
        float depth = 8.0f;
    };
    struct Card {
        std::string sprite = "Card";
        engine::Color titleColor;
        engine::Color textColor;
        float padding = 16.0f;
        float iconSize = 40.0f;
    };
    struct Bar {
        std::string sprite = "Bar";
        float height = 110.0f;
        float iconSize = 48.0f;
        engine::Color labelColor;
        std::string selectedSprite = "TabSelected";
        engine::Color selectedLabelColor;
        float padding = 8.0f;
    };
    struct Toast {
        std::string sprite = "ToastCard";
        float width = 500.0f;
        float minHeight = 128.0f;
        float maxBodyHeight = 200.0f;
        float iconSize = 64.0f;
        engine::Color headerColor;
        engine::Color bodyColor;
        engine::Color successColor;
        engine::Color warningColor;
        engine::Color errorColor;
        std::string successSprite = "SuccessSprite";
        std::string warningSprite = "WarningSprite";
        std::string errorSprite = "ErrorSprite";
        float stripeWidth = 14.0f;
        float padding = 20.0f;
    };
    struct Popup {
        std::string sprite = "Popup";
        engine::Color overlay;
        float width = 460.0f;
        engine::Color titleColor;
        engine::Color messageColor;
        float maxBodyHeight = 420.0f;
        float artSize = 96.0f;
        float pictureSize = 64.0f;
        std::string pictureFrameSprite = "Panel";
        std::string closeSprite = "ButtonRoundDanger";
        std::string closeIcon = "IconClose";
        float closeSize = 48.0f;
        float padding = 24.0f;
    };
    struct Dialog {
        std::string sprite = "DialogFrame";
        float bandHeight = 60.0f;
        engine::Color textColor;
        float padding = 24.0f;
    };
    struct Slider {
        std::string trackSprite = "SliderTrack";
        std::string fillSprite = "SliderFill";
        std::string handleSprite = "SliderHandle";
        float height = 28.0f;
        float handleSize = 40.0f;
    };
    struct Switch {
        // One drawing for every switch; the switch tints it by its state.
        std::string trackSprite = "SwitchTrack";
        std::string knobSprite = "SwitchKnob";
        float width = 80.0f;
        float height = 40.0f;
        float knobSize = 34.0f;
    };
    struct Welcome {
        std::string background = "WelcomeBackground";
        engine::Color titleColor;
        int titleSize = 72;
        engine::Color textColor;
    };

    // The default theme.
    Theme();

    // Reads a theme. A value of the wrong kind, or a missing one, is logged with the file and the entry and the
    // default kept; a file that cannot be read, is no JSON or not shaped as a theme (a section that is no object,
    // a key the theme does not know) throws DataError naming the file and the fault.
    static Theme Load(const std::filesystem::path& file);

    engine::Palette palette;
    Fonts fonts;
    Spacing spacing;
    std::array<Button, 4> buttons;  // by ButtonKind
    Panel panel;
    Header header;
    Card card;
    Bar bar;
    Toast toast;
    Popup popup;
    Dialog dialog;
    Slider slider;
    Switch switches;
    Welcome welcome;

    const Button& ButtonStyle(ButtonKind kind) const { return buttons[static_cast<std::size_t>(kind)]; }
    int FontSize(TextStyle style) const;
};

}  // namespace vellora
