#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Color.h"
#include "shell/popuppanels/PopupType.h"

namespace vellora {

// How many buttons a popup has along its bottom.
enum class BottomButton : std::int32_t { OneButton = 0, TwoButton = 1, ThreeButton = 2 };

// The data asset of the popup panel filled from data: one entry per popup kind, in kind order.
struct VLPopupPanelData {
    struct Entry {
        bool showTitle = false;
        std::string title;
        bool showDescription = false;
        std::string description;  // a PopupFormat
        bool showShareButtons = false;
        bool showTopPanel = false;
        BottomButton bottomButtonNumber = BottomButton::OneButton;
        std::string buttonText;
        std::string secondButtonText;
        std::string thirdButtonText;
        std::string icon;  // a sprite of the sprite table
        engine::Color iconColor;
        bool useRawImage = false;
        bool useGradient = false;
        bool useIconOutline = false;
        std::vector<engine::Color> iconColorGradient;
        float panelHeight = 0.0f;
        float topPanelPreferredHeight = 0.0f;
        float iconPanelPreferredHeight = 0.0f;
        float middlePanelPreferredHeight = 0.0f;
        float titlePanelPreferredHeight = 0.0f;
        float descriptionPanelPreferredHeight = 0.0f;
        // What the developer panel shows the popup with: the values of the description's placeholders.
        std::vector<std::string> sampleInfo;
    };

    std::array<Entry, PopupTypeCount> entries;

    const Entry& operator[](PopupType type) const { return entries[static_cast<std::size_t>(type)]; }

    // Reads {"Popups": [{"Type": "SelfieNotReady", …}, …]}: all 28 kinds, each in its place. Throws DataError
    // naming the file and entry of the first fault (a kind out of place, a malformed description, a
    // colour that is no "#rrggbb[aa]", a negative height).
    static VLPopupPanelData Load(const std::filesystem::path& file);
};

}  // namespace vellora
