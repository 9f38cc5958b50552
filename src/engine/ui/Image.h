#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A rectangle of colour, or a sprite (a PNG file) tinted by the colour. A filled image shows only the fill
// amount of its width, from the left, as progress bars do.
class Image : public Graphic {
public:
    Image() : Graphic(Color{}) {}

    // The sprite's file path; empty for none.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string path);

    bool Filled() const { return filled_; }
    void SetFilled(bool filled);
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    bool filled_ = false;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
