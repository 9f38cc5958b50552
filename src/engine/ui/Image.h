#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Pixels.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A rectangle of colour, or a picture tinted by the colour (and by an enabled Gradient on its node): a sprite of
// the current sprite table, by name, an SVG art file, or a picture made while the game runs (a screen capture,
// tinted by the colour only). A picture keeps its shape, centred in the rect, unless its sprite is nine-sliced
// (then it fills the rect, its borders unbent). A filled image shows only the fill amount of its width, from the
// left, as progress bars do. A picture that cannot be drawn shows the missing-picture mark.
class Image : public Graphic {
public:
    Image() : Graphic(Color{}) {}

    // The sprite's name in the sprite table; empty for none.
    const std::string& Sprite() const { return sprite_; }
    // Also clears the art file.
    void SetSprite(std::string name);

    // An SVG file, relative to the sprite table's folder (or absolute); empty for none.
    const std::string& ArtFile() const { return artFile_; }
    // Also clears the sprite.
    void SetArtFile(std::string file);

    // A picture made at run time, shown whole; null for none. Setting one clears the sprite and the art file,
    // and setting either of them clears it.
    const std::shared_ptr<const Pixels>& Picture() const { return picture_; }
    void SetPicture(std::shared_ptr<const Pixels> picture);

    // Colours for the picture's palette slots, by slot name; they go before the sprite's own colours.
    const std::map<std::string, Color>& SlotColors() const { return slotColors_; }
    // Replaces all of them.
    void SetSlotColors(std::map<std::string, Color> colors);

    bool Filled() const { return filled_; }
    void SetFilled(bool filled);
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    std::string artFile_;
    std::shared_ptr<const Pixels> picture_;
    std::map<std::string, Color> slotColors_;
    bool filled_ = false;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
