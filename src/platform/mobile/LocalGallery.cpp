/*
 * Stores pictures as PNG files: Save looks for a free numbered name, KeepForSharing reuses one
 * fixed path, and both end in Write, which encodes the picture and writes it through DeviceFile.
 * An empty device path turns both away before a file is touched.
 */
#include "platform/mobile/LocalGallery.h"

#include <exception>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/render/PngEncoder.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

std::shared_ptr<Gallery> Gallery::MakeDefault() { return std::make_shared<LocalGallery>(); }

LocalGallery::LocalGallery(std::filesystem::path deviceFolder) : device_(std::move(deviceFolder)) {}

// Stays empty without a device folder, so that it does not name a relative "pictures" folder.
std::filesystem::path LocalGallery::Folder() const { return device_.empty() ? device_ : device_ / PicturesFolder; }

std::optional<std::filesystem::path> LocalGallery::Save(const engine::Pixels& picture) {
    if (device_.empty()) {
        engine::Log::Error("The picture is not saved: the device has no gallery folder");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path file;
    // With Vellora-1.png and Vellora-2.png present, n stops at 3; a number whose file was removed
    // is used again.
    for (int n = 1;; ++n) {
        file = Folder() / ("Vellora-" + std::to_string(n) + ".png");
        // exists also returns false on an error, which ends the loop, so error must be checked
        // before file is used.
        if (!std::filesystem::exists(file, error)) break;
    }
    if (error) {
        engine::Log::Error("The picture is not saved: cannot look into " + Folder().string() + ": " + error.message());
        return std::nullopt;
    }
    if (!Write(picture, file, "saved")) return std::nullopt;
    return file;
}

std::optional<std::filesystem::path> LocalGallery::KeepForSharing(const engine::Pixels& picture) {
    if (device_.empty()) {
        engine::Log::Error("The picture is not kept for sharing: the device has no gallery folder");
        return std::nullopt;
    }
    const std::filesystem::path file = device_ / SharedFile;
    if (!Write(picture, file, "kept for sharing")) return std::nullopt;
    return file;
}

bool LocalGallery::Write(const engine::Pixels& picture, const std::filesystem::path& file, const char* what) {
    if (failures_ > 0) {
        --failures_;
        engine::Log::Error(std::string("The picture is not ") + what + ": the gallery failed as told");
        return false;
    }
    const std::string png = engine::PngEncoder::Encode(picture);
    if (png.empty()) return false;
    // A failed write arrives as an exception and becomes false here, so callers see only an empty
    // optional.
    try {
        DeviceFile::Write(file, png);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The picture is not ") + what + ": " + e.what());
        return false;
    }
    return true;
}

}  // namespace platform
