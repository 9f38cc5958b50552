#pragma once
#include <filesystem>

#include "scenes/common/Theme.h"

namespace vellora {

// The game's look for as long as this lives: the theme of `theme.json` and the sprite table of
// `art/sprites.json` in the data folder, the table's colour names resolved with the theme's palette. When it
// goes, the default theme and an empty sprite table are back. A theme or sprite table that is malformed throws
// (DataError, std::runtime_error) with the file's name and the fault: the game does not start without its look.
class Look {
public:
    static constexpr const char* ThemeFile = "theme.json";
    static constexpr const char* SpriteTableFile = "art/sprites.json";

    explicit Look(const std::filesystem::path& dataFolder);
    ~Look();
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

private:
    Theme::Scoped theme_;
};

}  // namespace vellora
