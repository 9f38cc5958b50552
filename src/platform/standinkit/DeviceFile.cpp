/*
 * Reads, replaces, renames and sets aside small files through POSIX calls, turning a failed step
 * into std::system_error with its errno. Write and Rename finish with SyncFolder, because flushing
 * a file's bytes does not flush the folder entry that names it. SetAside builds on a rename that
 * refuses to replace, and ReportDamaged wraps SetAside for owners that only want a log line. No
 * state is kept between calls; open descriptors belong to a local Descriptor, so a throw closes
 * them.
 */
#include "platform/standinkit/DeviceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// `error` is usually errno from the call that just failed, or a code picked by the caller when no
// call failed, as ReadAll does with EISDIR.
[[noreturn]] void Fail(const std::string& what, const fs::path& file, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

// Closes a descriptor when it goes out of scope; Close reports a failed close (the last chance to learn that
// a write did not reach the file).
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by the second time it could belong to another
    // open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    int Close() {
        int result = ::close(fd_);
        // Cleared even when close fails, so the destructor does not close the number again.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Appends to the name without a separator: "save.json" and ".tmp" give "save.json.tmp" in the same
// folder, so a rename between the two stays within one file system.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    // A bare "save.json" has an empty parent path, which open would reject; its folder is the
    // current one.
    return folder.empty() ? fs::path(".") : folder;
}

// write may take fewer bytes than asked. With 10 bytes and a first write of 4, `done` is 4 and the
// next call offers the remaining 6. An interrupted call is repeated from the same place.
void WriteFully(int fd, std::string_view bytes, const fs::path& file) {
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

// Makes a rename in the folder of `file` durable: the folder's entries are on the disk once this returns.
void SyncFolder(const fs::path& file) {
    const fs::path folder = FolderOf(file);
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Cannot open the folder of", file, errno);
    if (::fsync(fd.Get()) != 0) Fail("Cannot flush the folder of", file, errno);
}

// Whether anything (a file, a folder, a dangling link) has that name.
bool Taken(const fs::path& name) {
    struct stat status {};
    // lstat looks at the link itself; stat would follow a dangling link, answer ENOENT and make
    // the name look free.
    if (::lstat(name.c_str(), &status) == 0) return true;
    if (errno == ENOENT) return false;
    Fail("Cannot examine", name, errno);
}

// Renames `from` to `to` unless something has the name `to` already (false then).
bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    // The kernel checks and renames in one step, so nothing can take the name in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // EINVAL and ENOSYS mean the no-replace flag or the call is not supported here; other errors,
    // such as a missing `from`, are real failures.
    if (errno != EINVAL && errno != ENOSYS) Fail("Cannot set aside", from, errno);
    // A file system without the no-replace rename: look first. Only this program names files so.
    if (Taken(to)) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot set aside", from, errno);
    return true;
}

}  // namespace

std::string DeviceFile::ReadAll(const fs::path& file) {
    // Not blocking: a pipe in the file's place must not stop the game.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Cannot open", file, errno);
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) Fail("Cannot examine", file, errno);
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (S_ISDIR(status.st_mode)) Fail("Cannot read", file, EISDIR);
    if (!S_ISREG(status.st_mode)) Fail("Cannot read (not a regular file)", file, EINVAL);
    std::string bytes;
    // The size only saves reallocations; the loop reads until end of file, so a file that changed
    // length after fstat is still read to its end.
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", file, errno);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::optional<std::string> DeviceFile::Read(const fs::path& file) {
    try {
        return ReadAll(file);
    } catch (const std::system_error& error) {
        // A missing file is the normal first-run case and stays silent.
        if (error.code() != std::errc::no_such_file_or_directory) {
            engine::Log::Error(std::string(error.what()) + "; going on as if it were not there");
        }
        return std::nullopt;
    }
}

void DeviceFile::Write(const fs::path& file, std::string_view bytes, Folders folders) {
    if (folders == Folders::Make && file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) throw std::system_error(error, "Cannot make the folder of " + file.string());
    }
    const fs::path temporary = WithSuffix(file, ".tmp");
    {
        // O_TRUNC discards what an interrupted earlier Write left under this name. With
        // Folders::MustExist a missing folder shows up here as ENOENT.
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (fd.Get() < 0) Fail("Cannot create", temporary, errno);
        try {
            WriteFully(fd.Get(), bytes, temporary);
            // Flushed before the rename; otherwise a power loss could leave the new name pointing
            // at bytes that never reached the disk.
            if (::fsync(fd.Get()) != 0) Fail("Cannot flush", temporary, errno);
            if (fd.Close() != 0) Fail("Cannot close", temporary, errno);
            if (::rename(temporary.c_str(), file.c_str()) != 0) Fail("Cannot replace", file, errno);
        } catch (const std::system_error&) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    SyncFolder(file);
}

void DeviceFile::Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot rename", from, errno);
    SyncFolder(to);
    // Moving between folders changes both of them. The paths are compared as spelled, so two
    // spellings of one folder only cost a second flush.
    if (FolderOf(from) != FolderOf(to)) SyncFolder(from);
}

fs::path DeviceFile::SetAside(const fs::path& file, std::initializer_list<std::string_view> companions) {
    for (int n = 1;; ++n) {
        const fs::path aside = WithSuffix(file, ".damaged-" + std::to_string(n));
        // A number is skipped when a companion name is taken, so files of different incidents do
        // not mix. For "db" with "-wal", an existing "db.damaged-1-wal" leads to "db.damaged-2"
        // and "db.damaged-2-wal".
        if (std::any_of(companions.begin(), companions.end(),
                        [&](std::string_view suffix) { return Taken(WithSuffix(aside, suffix)); })) {
            continue;
        }
        // Only a taken name moves on to the next number; a missing `file` throws, which ends the
        // loop.
        if (!RenameWithoutReplacing(file, aside)) continue;
        for (std::string_view suffix : companions) {
            const fs::path from = WithSuffix(file, suffix);
            if (Taken(from) && !RenameWithoutReplacing(from, WithSuffix(aside, suffix))) {
                Fail("Cannot set aside", from, EEXIST);
            }
        }
        // One flush covers the companions too, since they all lie in the same folder.
        SyncFolder(aside);
        return aside;
    }
}

void DeviceFile::ReportDamaged(const fs::path& file, const std::string& problem, const std::string& outcome) {
    std::string kept;
    try {
        kept = "the file was moved to " + SetAside(file).string();
    } catch (const std::system_error& error) {
        kept = std::string("it could not be set aside (") + error.what() + ")";
    }
    engine::Log::Error(problem + "; " + kept + " and " + outcome);
}

void DeviceFile::Remove(const fs::path& file) {
    // The error code overload keeps remove from throwing; a caller that depends on the file being
    // gone has to check for itself.
    std::error_code ignored;
    fs::remove(file, ignored);
}

}  // namespace platform
