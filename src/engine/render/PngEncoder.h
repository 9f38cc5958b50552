#pragma once
#include <string>

#include "engine/render/Pixels.h"

namespace engine {

// Turns a picture into the bytes of a PNG file (8-bit RGB), for whoever stores or hands pictures on.
class PngEncoder {
public:
    // The PNG of `picture`; empty (logged) for an empty picture, one whose pixels do not match its size, or when
    // the encoder fails.
    static std::string Encode(const Pixels& picture);
};

}  // namespace engine
