#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/popuppanels/IDisplayPopupPanel.h"
#include "shell/popuppanels/PopupType.h"

namespace vellora {

// The element maps of the popup panel filled by element id: per popup kind, the texts, buttons (with their
// labels), bars and pictures its part of the panel holds, and the texts and pictures the developer panel
// shows the kind with.
struct LMPopupElements {
    struct Kind {
        std::vector<std::string> texts;
        std::map<std::string, std::string> buttons;  // id → label
        std::vector<std::string> bars;
        std::map<std::string, std::string> images;  // id → the sprite it shows at first
        IDisplayPopupPanel::TextMap sampleTexts;
        IDisplayPopupPanel::SpriteMap sampleSprites;
    };

    std::array<Kind, PopupTypeCount> kinds;

    const Kind& operator[](PopupType type) const { return kinds[static_cast<std::size_t>(type)]; }

    // Reads {"Kinds": [{"Type": "SelfieNotReady", "Texts": [...], "Buttons": {...}, ...}, ...]}: each kind at
    // most once, in any order; a kind left out has no elements. Throws DataError naming the file and entry of
    // the first fault (a kind twice, an id twice within a kind).
    static LMPopupElements Load(const std::filesystem::path& file);
};

}  // namespace vellora
