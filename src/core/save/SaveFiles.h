#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vellora {

// The file operations of the save manager, on the device's file system. Tests derive from it to make chosen
// operations fail.
//
// Every operation throws SaveFiles::Error when it fails. Writes, renames and setting aside are the device's
// (platform::DeviceFile): atomic and durable, so at every moment the target holds either all of its old bytes
// or all of its new ones, even when the process is killed or the machine loses power. Unlike other device
// files, a save file is never written into a folder that is not there.
class SaveFiles {
public:
    // A failed operation. An input/output error (the disk or device failed, the disk is full, a folder is
    // missing, the file is busy) may pass and is worth trying again; any other error (no permission, a
    // read-only file system, a folder where a file should be) will not pass by itself.
    class Error : public std::runtime_error {
    public:
        Error(bool io, const std::string& message) : std::runtime_error(message), io_(io) {}
        bool IsIo() const { return io_; }

    private:
        bool io_;
    };

    virtual ~SaveFiles() = default;

    virtual bool Exists(const std::filesystem::path& file);
    virtual std::uintmax_t Length(const std::filesystem::path& file);
    virtual std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file);
    // Creates or replaces `file` with `bytes`, atomically.
    virtual void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // Gives `from` the name `to`, replacing what had that name.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Moves an unreadable `file` to the first free "<file>.damaged-N" beside it; returns that name.
    virtual std::filesystem::path SetAside(const std::filesystem::path& file);

    // Replaces `to` with the bytes of `from`, atomically.
    void Copy(const std::filesystem::path& from, const std::filesystem::path& to) { Write(to, ReadAll(from)); }
};

}  // namespace vellora
