#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/ServiceSlot.h"
#include "engine/render/Pixels.h"

namespace platform {

// The device's pictures: the gallery the player keeps pictures in, and the file a shared picture travels as.
// Writing is done at once, on the main thread.
class Gallery : public engine::ServiceSlot<Gallery> {
public:
    virtual ~Gallery() = default;

    // Adds `picture` to the gallery as a new picture; its file, or nothing (logged) when it could not be written.
    virtual std::optional<std::filesystem::path> Save(const engine::Pixels& picture) = 0;
    // Keeps `picture` as the file a share hands on, in place of the one before; the file, or nothing (logged).
    virtual std::optional<std::filesystem::path> KeepForSharing(const engine::Pixels& picture) = 0;

    // Until another is installed: a LocalGallery without a folder, which keeps nothing.
    static std::shared_ptr<Gallery> MakeDefault();
};

}  // namespace platform
