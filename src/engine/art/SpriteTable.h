#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/art/ColorCode.h"
#include "engine/art/NineSlice.h"

namespace engine {

// One sprite of the table: its picture, the colours of its palette slots and its nine-slice borders (in the
// picture's own view-box units; drawn at that many canvas units, shrunk when the rect is smaller).
struct SpriteEntry {
    std::filesystem::path file;
    std::map<std::string, Color> colors;
    std::optional<Padding> slice;
};

// The sprite names the game uses, each mapped to an SVG file (relative to the table's folder), read from
//   { "sprites": { "IconHome": { "file": "icons/home.svg" },
//                  "PanelCard": { "file": "ui/card.svg", "slice": [24, 24, 24, 24],
//                                 "colors": { "fill": "surface", "edge": "ink" } } } }
// where a colour is "#rrggbb", "#rrggbbaa" or a name of the game's palette and a slice lists the left, top,
// right and bottom borders, in that order. The renderer resolves images'
// sprite names with the current table. Main thread only.
class SpriteTable {
public:
    // Reads a table; throws std::runtime_error naming the file and the entry at the first fault (unreadable,
    // not JSON, a value of the wrong kind, an unknown key, a colour that is neither a code nor in `palette`).
    // Whether the named pictures exist is found out when they are drawn.
    static SpriteTable Load(const std::filesystem::path& file, const Palette& palette);

    // The entry of `name`; null when there is none.
    const SpriteEntry* Find(std::string_view name) const;
    const std::map<std::string, SpriteEntry, std::less<>>& Entries() const { return entries_; }
    // The folder the table's files are relative to (art files of images too).
    const std::filesystem::path& Folder() const { return folder_; }

    // The table images' sprite names resolve with; an empty one until the game sets its own.
    static const SpriteTable& Current();
    static void SetCurrent(SpriteTable table);

private:
    std::filesystem::path folder_;
    std::map<std::string, SpriteEntry, std::less<>> entries_;
};

}  // namespace engine
