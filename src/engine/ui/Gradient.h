#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Color.h"

namespace engine {

// A gradient effect on its node's image: while enabled, the image is drawn with its colour multiplied, row by
// row, by colours running from top to bottom, evenly spaced and blended between (a colour fill becomes a
// gradient, a picture is tinted by one). With no colours it changes nothing; one colour tints evenly.
class Gradient : public Component {
public:
    const std::vector<Color>& Colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    // The colour at `t` from the top (0) to the bottom (1), clamped; white when there are no colours.
    Color At(float t) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Color> colors_;
};

}  // namespace engine
