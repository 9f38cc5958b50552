#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Small files kept on a device: the save files, the remembered sessions, the notification books, downloaded
// cloud files, the stand-ins' state. Every program file of that kind is written and set aside here, so they all
// get the same guarantees. Failures throw std::system_error carrying the errno of the step that failed, with a
// message that names the file.
class DeviceFile {
public:
    // Whether Write makes the folders a file lies in.
    enum class Folders { Make, MustExist };

    // The whole file. Throws when it is missing (ENOENT) or cannot be read (EISDIR for a folder).
    static std::string ReadAll(const std::filesystem::path& file);
    // The whole file; nothing when it does not exist. A file that exists but cannot be read (a folder in its
    // place, no permission) is logged as one error and is nothing too, so the caller goes on with its default.
    static std::optional<std::string> Read(const std::filesystem::path& file);

    // Creates or replaces `file` with `bytes`, atomically and durably: the bytes go to "<file>.tmp" beside it
    // (a name the cloud folder's mirroring leaves alone), are flushed to the disk, the temporary file is renamed
    // over `file`, and the folder is flushed so that the rename itself survives a power loss. At every moment
    // `file` holds all of its old bytes or all of its new ones. New files are readable by their owner only.
    // On failure the temporary file is gone and `file` is as it was.
    static void Write(const std::filesystem::path& file, std::string_view bytes, Folders folders = Folders::Make);
    // Gives `from` the name `to`, replacing what had that name, durably (the folder is flushed).
    static void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

    // Sets a damaged file aside under the first free name "<file>.damaged-N" (N = 1, 2, ...) beside it, never
    // replacing an earlier one, and returns that name. Each of `companions` (suffixes of files that belong to
    // it, such as a database's "-wal") that exists moves along as "<file>.damaged-N<suffix>". Durable like
    // Rename. The caller says why in its own log line.
    static std::filesystem::path SetAside(const std::filesystem::path& file,
                                          std::initializer_list<std::string_view> companions = {});
    // For an owner that goes on with its default either way: sets `file` aside and logs one error,
    // "<problem>; the file was moved to <name> and <outcome>", or why it could not be moved. Never throws.
    static void ReportDamaged(const std::filesystem::path& file, const std::string& problem,
                              const std::string& outcome);

    // Removes the file if it is there.
    static void Remove(const std::filesystem::path& file);
};

}  // namespace platform
