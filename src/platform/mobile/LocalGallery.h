#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/mobile/Gallery.h"

namespace platform {

// The gallery on this machine: PNG files in the device folder, each saved picture as "Vellora-N.png" (the first
// free N from 1) under PicturesFolder, the shared picture as SharedFile in the device folder itself, out of the
// gallery. Files are written whole or not at all. Without a device folder nothing is kept.
class LocalGallery final : public Gallery {
public:
    static constexpr const char* PicturesFolder = "pictures";
    static constexpr const char* SharedFile = "shared.png";

    explicit LocalGallery(std::filesystem::path deviceFolder = {});

    std::optional<std::filesystem::path> Save(const engine::Pixels& picture) override;
    std::optional<std::filesystem::path> KeepForSharing(const engine::Pixels& picture) override;

    std::filesystem::path Folder() const;

    // --- test control: the next `count` writes (either kind) fail.
    void FailNext(int count) { failures_ = count; }

private:
    // Writes `picture` to `file`; false (logged) when it could not.
    bool Write(const engine::Pixels& picture, const std::filesystem::path& file, const char* what);

    std::filesystem::path device_;
    int failures_ = 0;
};

}  // namespace platform
