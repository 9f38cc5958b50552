/*
 * Carries out the save manager's file operations, using stat for presence and size and DeviceFile
 * for contents, names and setting aside. Both routes end in one error type: stat failures go
 * through Fail, and DeviceFile's system errors through Translated. IsIoErrno decides for both
 * whether trying again may help.
 */
#include "core/save/SaveFiles.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include "platform/standinkit/DeviceFile.h"

namespace vellora {

namespace {

using platform::DeviceFile;

// Permission and file-kind errors do not pass by waiting; everything else the system reports may.
bool IsIoErrno(int error) {
    return error != EACCES && error != EPERM && error != EROFS && error != EISDIR;
}

// `error` arrives by value, so building the message cannot disturb it. Being noreturn lets Exists
// end without a return.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& file, int error) {
    throw SaveFiles::Error(IsIoErrno(error), std::string(what) + " " + file.string() + ": " + std::strerror(error));
}

// Runs a device file operation, reporting its failure as a SaveFiles::Error.
template <class Operation>
auto Translated(Operation&& operation) {
    try {
        // Works for void operations too. Exceptions other than std::system_error pass through
        // unchanged.
        return operation();
    } catch (const std::system_error& error) {
        throw SaveFiles::Error(IsIoErrno(error.code().value()), error.what());
    }
}

}  // namespace

bool SaveFiles::Exists(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) return true;
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot be there either.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    Fail("Cannot examine", file, errno);
}

std::uintmax_t SaveFiles::Length(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) Fail("Cannot examine", file, errno);
    return static_cast<std::uintmax_t>(status.st_size);
}

std::vector<std::uint8_t> SaveFiles::ReadAll(const std::filesystem::path& file) {
    std::string bytes = Translated([&] { return DeviceFile::ReadAll(file); });
    return {bytes.begin(), bytes.end()};
}

void SaveFiles::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // The view borrows the caller's bytes without copying them.
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Translated([&] { DeviceFile::Write(file, view, DeviceFile::Folders::MustExist); });
}

void SaveFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    Translated([&] { DeviceFile::Rename(from, to); });
}

std::filesystem::path SaveFiles::SetAside(const std::filesystem::path& file) {
    return Translated([&] { return DeviceFile::SetAside(file); });
}

}  // namespace vellora
