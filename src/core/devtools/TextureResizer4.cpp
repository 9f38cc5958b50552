/*
 * Shrinks each picture to sides divisible by 4 and writes the result as a PNG. ReSizeTexture picks
 * the size, Resample averages the source pixels into it, and Save encodes and writes the file. A
 * picture that fails is skipped and the rest still go through, so the returned count can be lower
 * than the number of pictures.
 */
#include "core/devtools/TextureResizer4.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <exception>

#include "engine/Log.h"
#include "engine/render/PngEncoder.h"
#include "platform/standinkit/DeviceFile.h"
#include "platform/standinkit/DeviceFolder.h"

namespace vellora {

int TextureResizer4::ReSizeTexture() {
    int saved = 0;
    for (std::size_t i = 0; i < Textures.size(); ++i) {
        const engine::Pixels& texture = Textures[i];
        // Dropping the remainder rounds down: 1023 becomes 1020, and 3 becomes 0, which the check
        // below rejects.
        const int width = texture.width - texture.width % 4;
        const int height = texture.height - texture.height % 4;
        engine::Log::Debug("New Width: " + std::to_string(width) + " New Height: " + std::to_string(height));
        if (width <= 0 || height <= 0) {
            engine::Log::Error("Picture " + std::to_string(i + 1) + " is smaller than 4 pixels across; not resized");
            continue;
        }
        TempTexture = Resample(texture, width, height);
        // The name follows the picture's place in Textures, so a skipped picture leaves a gap in
        // the numbering.
        if (Save(static_cast<int>(i), TempTexture)) ++saved;
    }
    return saved;
}

// Width and height must be above 0, as both are divided by, and the source must hold three bytes
// per pixel, row by row.
engine::Pixels TextureResizer4::Resample(const engine::Pixels& source, int width, int height) {
    engine::Pixels result;
    result.width = width;
    result.height = height;
    result.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    const double scaleX = static_cast<double>(source.width) / width;
    const double scaleY = static_cast<double>(source.height) / height;
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const double top = y * scaleY, bottom = (y + 1) * scaleY;
        for (int x = 0; x < width; ++x, at += 3) {
            const double left = x * scaleX, right = (x + 1) * scaleX;
            double sum[3] = {0.0, 0.0, 0.0};
            double area = 0.0;
            for (int sy = static_cast<int>(top); sy < source.height && sy < bottom; ++sy) {
                // The share of source row sy inside this result row. Shrinking 6 rows to 4 gives a
                // scale of 1.5, so result row 1 spans 1.5 to 3.0: it takes half of source row 1
                // and all of row 2.
                const double cover = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
                for (int sx = static_cast<int>(left); sx < source.width && sx < right; ++sx) {
                    const double weight = cover * (std::min<double>(sx + 1, right) - std::max<double>(sx, left));
                    const std::size_t from = (static_cast<std::size_t>(sy) * source.width + sx) * 3;
                    for (int c = 0; c < 3; ++c) sum[c] += weight * source.rgb[from + c];
                    area += weight;
                }
            }
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed weights keeps the average within the range of the source
                // bytes, so the rounded value fits in one byte.
                result.rgb[at + c] = static_cast<std::uint8_t>(std::lround(area > 0.0 ? sum[c] / area : 0.0));
            }
        }
    }
    return result;
}

bool TextureResizer4::Save(int index, const engine::Pixels& texture) {
    const std::filesystem::path& device = platform::DeviceFolder::Current().Path();
    if (device.empty()) {
        engine::Log::Error("No device folder to save resized pictures in");
        return false;
    }
    const std::filesystem::path file = device / FolderName / (std::to_string(index + 1) + ".png");
    const std::string png = engine::PngEncoder::Encode(texture);
    if (png.empty()) return false;
    // A failed write is caught here so that it costs one picture and not the whole run.
    try {
        platform::DeviceFile::Write(file, png);
    } catch (const std::exception& fault) {
        engine::Log::Error("Cannot save " + file.string() + ": " + fault.what());
        return false;
    }
    return true;
}

}  // namespace vellora
