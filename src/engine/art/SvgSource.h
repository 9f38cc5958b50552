#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ui/Color.h"

struct SDL_Surface;

namespace engine {

// The text of one SVG picture, scanned for its size and for the palette slots it names: `{{slotName}}` inside
// an attribute value, replaced by a colour before the text is rasterised, so one drawing serves many items.
class SvgSource {
public:
    // Reads a file; throws std::runtime_error naming it when it cannot be read or states no size.
    static SvgSource Read(const std::filesystem::path& file);
    // The picture's own size: its view box, else its width and height.
    Vector2 Size() const { return size_; }
    // The distinct slots the text names, in the order they first appear.
    const std::vector<std::string>& Slots() const { return slots_; }

    // The text with each slot replaced by its colour; `colors` must hold every slot. A colour that is not
    // opaque also sets the matching opacity where the slot is a whole fill, stroke or stop-color value.
    std::string Fill(const std::map<std::string, Color>& colors) const;
    // The text filled with `colors` and rasterised as large as fits `width` x `height` pixels keeping its shape,
    // for the caller to free; null when it does not parse (IMG_GetError tells why).
    SDL_Surface* Rasterize(const std::map<std::string, Color>& colors, int width, int height) const;

private:
    // Scans a text; `name` is what errors call it.
    static SvgSource FromText(std::string text, const std::string& name);

    struct Token {
        std::size_t at = 0;
        std::size_t length = 0;
        std::size_t slot = 0;
        // When the token is the whole value of an attribute that has an opacity partner: where the value's
        // closing quote is, and the partner's name; otherwise empty.
        std::size_t valueEnd = 0;
        std::string opacityAttribute;
    };

    std::string text_;
    Vector2 size_;
    std::vector<std::string> slots_;
    std::vector<Token> tokens_;
};

}  // namespace engine
