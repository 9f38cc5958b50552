/*
 * Reads, replaces and renames whole files with POSIX calls, turning each reported failure into a
 * SaveFiles::Error that says whether waiting may help. A write goes to a temporary file beside the
 * target, is flushed, and then takes the target's name by a rename, so the name stands for either
 * the old content or the complete new content. The folder is flushed last, because the rename is a
 * change to the folder and not to the file.
 */
#include "core/SaveFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellora {

namespace {

// Permission and file-kind errors do not pass by waiting; everything else the system reports may.
bool IsIoErrno(int error) {
    return error != EACCES && error != EPERM && error != EROFS && error != EISDIR;
}

// The error number comes in as an argument so that it is read right after the failed call, before
// building the message or closing a descriptor can overwrite errno.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& file, int error) {
    throw SaveFiles::Error(IsIoErrno(error), std::string(what) + " " + file.string() + ": " + std::strerror(error));
}

// Closes a descriptor when it goes out of scope; Close reports a failed close (the last chance to learn that
// a write did not reach the file).
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor number twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Needs an open descriptor. The number is given up even when close fails, so the destructor
    // does not close a number the system may have handed out again.
    int Close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

struct stat Stat(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) Fail("Cannot examine", file, errno);
    return status;
}

// A single write may accept fewer bytes than asked. With 10 bytes of which the first call takes 6,
// the second call gets the remaining 4 from offset 6. An interrupted call is repeated with `done`
// unchanged, and an empty span makes no call at all.
void WriteFully(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& file) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", file, errno);
        }
        done += static_cast<std::size_t>(written);
    }
}

// Makes the rename itself durable: the folder's entry is on the disk once this returns.
void SyncFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "save.dat" has an empty parent path, which open would reject; its folder
    // is the current one.
    if (folder.empty()) folder = ".";
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Cannot open the folder of", file, errno);
    if (::fsync(fd.Get()) != 0) Fail("Cannot flush the folder of", file, errno);
}

}  // namespace

bool SaveFiles::Exists(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) return true;
    // ENOTDIR means that a part of the path is not a folder, so the file cannot exist. Other
    // errors throw, so that a file that could not be examined is not taken for a missing one.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    Fail("Cannot examine", file, errno);
}

std::uintmax_t SaveFiles::Length(const std::filesystem::path& file) {
    return static_cast<std::uintmax_t>(Stat(file).st_size);
}

std::vector<std::uint8_t> SaveFiles::ReadAll(const std::filesystem::path& file) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Cannot open", file, errno);
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) Fail("Cannot examine", file, errno);
    std::vector<std::uint8_t> bytes;
    // The reported size just saves reallocations. The loop below reads until the end of the file,
    // so a file whose size changed meanwhile is still read to its actual end.
    if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", file, errno);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void SaveFiles::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // The temporary file stays in the target's folder because rename does not work across file
    // systems. Its name is fixed, so two writes to the same file must not overlap.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (fd.Get() < 0) Fail("Cannot create", temporary, errno);
        try {
            WriteFully(fd.Get(), bytes, temporary);
            // Flushed before the rename; otherwise a power loss could leave the new name on disk
            // without its bytes. The close is checked before the rename too, while the old file is
            // still in place.
            if (::fsync(fd.Get()) != 0) Fail("Cannot flush", temporary, errno);
            if (fd.Close() != 0) Fail("Cannot close", temporary, errno);
            if (::rename(temporary.c_str(), file.c_str()) != 0) Fail("Cannot replace", file, errno);
        } catch (const Error&) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    // An error thrown here comes after the rename, so the new content already stands under the
    // target's name.
    SyncFolder(file);
}

void SaveFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot rename", from, errno);
    SyncFolder(to);
}

}  // namespace vellora
