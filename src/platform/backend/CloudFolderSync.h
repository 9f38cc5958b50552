#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/standinkit/ClockPoll.h"

namespace platform {

// Mirrors a user's cloud folder on this device (one folder per user under `root`) to the user's files in the
// services database. Every polling interval the folder is compared with what was last uploaded or
// downloaded: new and changed files are uploaded, files removed since are removed from the cloud; files the
// device never synchronised are never removed. The last writer wins. Only plain files directly inside the
// folder count, except temporary "*.tmp" files.
class CloudFolderSync {
public:
    static constexpr std::size_t MaxFileBytes = 16u << 20;

    CloudFolderSync(ServicesDatabase& db, std::filesystem::path root);
    // Uploads what changed since the last poll.
    ~CloudFolderSync();
    CloudFolderSync(const CloudFolderSync&) = delete;
    CloudFolderSync& operator=(const CloudFolderSync&) = delete;

    std::filesystem::path FolderOf(std::int64_t userId) const;
    std::optional<std::int64_t> MirroredUser() const { return user_; }

    std::vector<std::string> RemoteFiles(std::int64_t userId);
    // Starts mirroring the user's folder without downloading.
    void Start(std::int64_t userId, int pollingSeconds);
    // Downloads the user's cloud files over the local copies, then mirrors.
    void Reinitialize(std::int64_t userId, int pollingSeconds);
    // Uploads pending changes and stops mirroring (the client switches users).
    void Stop();
    void Rearm() { poll_.Rearm(); }

private:
    void Upload();
    void UploadQuietly();

    ServicesDatabase& db_;
    std::filesystem::path root_;
    std::optional<std::int64_t> user_;
    // File name -> hash of the contents last uploaded or downloaded.
    std::map<std::string, std::size_t> synced_;
    ClockPoll poll_;
};

}  // namespace platform
