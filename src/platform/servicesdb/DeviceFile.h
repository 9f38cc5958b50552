#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Small files the services keep on a device (the remembered session, downloaded cloud files). Writes go to
// a temporary file that is renamed over the target, so a crash never leaves half a file; new files are
// readable by their owner only.
class DeviceFile {
public:
    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& file, const std::string& contents);
    static void Remove(const std::filesystem::path& file);
};

}  // namespace platform
