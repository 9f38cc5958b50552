#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Color.h"

namespace engine {

// Colours by name, as the game hands them to the engine (its theme's palette).
using Palette = std::map<std::string, Color, std::less<>>;

// Colours written as text: "#rrggbb" or "#rrggbbaa" (hex digits of either case).
class ColorCode {
public:
    // The colour of a code; none when `text` is not one.
    static std::optional<Color> Parse(std::string_view text);
    // A code, or else a name of the palette; none when it is neither.
    static std::optional<Color> Resolve(std::string_view text, const Palette& palette);
    // "#rrggbb" for an opaque colour, "#rrggbbaa" otherwise; Parse reads it back.
    static std::string Format(Color color);
};

}  // namespace engine
