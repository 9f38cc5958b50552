#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/render/Pixels.h"

namespace vellora {

// Brings pictures to sizes that are multiples of 4 (which compressed textures need): each picture of Textures is
// resampled to its width and height each lowered to a multiple of 4 and saved as a PNG, the first as "1.png",
// in the device folder's "SavedImaged".
class TextureResizer4 : public engine::Component {
public:
    static constexpr const char* FolderName = "SavedImaged";

    std::vector<engine::Pixels> Textures;
    // The last picture resized.
    engine::Pixels TempTexture;

    // A picture narrower or lower than 4 has no such size: it is logged and left out. Returns how many were
    // saved.
    int ReSizeTexture();

    // Each pixel of the result the average of the part of the source it covers (an area filter, which keeps
    // fine detail from flickering on a slight shrink).
    static engine::Pixels Resample(const engine::Pixels& source, int width, int height);

private:
    // Writes `texture` as the file index + 1 ".png"; false (logged) when it cannot be written.
    static bool Save(int index, const engine::Pixels& texture);
};

}  // namespace vellora
