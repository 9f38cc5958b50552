/*
 * Mirrors a user's local folder into the table backend_cloud_files. Start and Reinitialize choose
 * the user in user_ and set poll_ to call UploadQuietly, which runs Upload; Reinitialize first
 * writes the stored files into the folder. Upload compares the folder with synced_, the hash of
 * each file as last uploaded or downloaded, and sends only the differences. Stop and the
 * destructor try one more upload, to catch changes made since the last poll.
 */
#include "platform/backend/CloudFolderSync.h"

#include <functional>
#include <set>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

namespace {
constexpr std::size_t MaxNameBytes = 255;

// A name that stays inside the folder: what another process stored is never trusted as a path.
bool IsPlainName(const std::string& name) {
    // A '/' would lead into another folder, and a '\0' would cut the path short in system calls:
    // "save.json" passes, "../save.json" does not.
    return !name.empty() && name.size() <= MaxNameBytes && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

bool IsTemporary(const std::string& name) {
    // The length test keeps size() - 4 from wrapping round for shorter names.
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

std::size_t Hash(const std::string& contents) {
    return std::hash<std::string>{}(contents);
}

std::int64_t NowUnixSeconds() {
    return engine::Clock::Current().UtcUnixMilliseconds() / 1000;
}
}  // namespace

CloudFolderSync::CloudFolderSync(ServicesDatabase& db, std::filesystem::path root) : db_(db), root_(std::move(root)) {}

CloudFolderSync::~CloudFolderSync() {
    UploadQuietly();
}

std::filesystem::path CloudFolderSync::FolderOf(std::int64_t userId) const {
    return root_ / std::to_string(userId);
}

std::vector<std::string> CloudFolderSync::RemoteFiles(std::int64_t userId) {
    return db_.Read([&] {
        std::vector<std::string> files;
        auto select = db_.Prepare("SELECT name FROM backend_cloud_files WHERE user_id = ?1 ORDER BY name");
        select.Bind(1, userId);
        while (select.Step()) files.push_back(select.Text(0));
        return files;
    });
}

void CloudFolderSync::Start(std::int64_t userId, int pollingSeconds) {
    // An empty user_ counts as different too. The hashes must go with the old user: if kept, they
    // would make Upload delete from the new user's cloud files the names that the new folder
    // lacks.
    if (user_ != userId) {
        Stop();
        synced_.clear();
    }
    user_ = userId;
    std::filesystem::create_directories(FolderOf(userId));
    poll_.Start(pollingSeconds, [this] { UploadQuietly(); });
}

void CloudFolderSync::Reinitialize(std::int64_t userId, int pollingSeconds) {
    // Local changes not yet uploaded are newer than the cloud copy: they go up first.
    Stop();
    auto folder = FolderOf(userId);
    std::filesystem::create_directories(folder);
    auto files = db_.Read([&] {
        std::vector<std::pair<std::string, std::string>> rows;
        auto select = db_.Prepare("SELECT name, content FROM backend_cloud_files WHERE user_id = ?1");
        select.Bind(1, userId);
        while (select.Step()) {
            auto blob = select.Blob(1);
            rows.emplace_back(select.Text(0), std::string(blob.begin(), blob.end()));
        }
        return rows;
    });
    synced_.clear();
    for (const auto& [name, contents] : files) {
        if (!IsPlainName(name)) {
            engine::Log::Warning("Cloud saving skipped a stored file with an unusable name");
            continue;
        }
        try {
            DeviceFile::Write(folder / name, contents);
        } catch (const std::runtime_error& error) {
            // Stop has already ended polling and emptied user_, so after a failure nothing is
            // uploaded from a half-filled folder until mirroring is started again.
            throw ServiceError(500, std::string("Cloud download failed: ") + error.what());
        }
        // Counted as synced, so the first poll does not send the download straight back.
        synced_[name] = Hash(contents);
    }
    user_ = userId;
    poll_.Start(pollingSeconds, [this] { UploadQuietly(); });
}

void CloudFolderSync::Stop() {
    // Must come before user_ is cleared, as Upload does nothing without a user.
    UploadQuietly();
    poll_.Stop();
    user_.reset();
}

void CloudFolderSync::UploadQuietly() {
    // No upload failure may escape from here, since the destructor calls this too.
    try {
        Upload();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Cloud saving could not upload the folder: ") + error.what());
    }
}

// With a and b in synced_ and a folder holding an edited a and a new c, a and c are written and b
// is deleted. With synced_ empty, as after a change of user, nothing is deleted and the files
// found all count as changed.
void CloudFolderSync::Upload() {
    if (!user_) return;
    auto folder = FolderOf(*user_);
    std::map<std::string, std::string> changed;
    std::set<std::string> present;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto name = entry.path().filename().string();
        if (!entry.is_regular_file() || IsTemporary(name) || !IsPlainName(name)) continue;
        if (entry.file_size(error) > MaxFileBytes) {
            engine::Log::Warning("Cloud saving skipped " + name + ": larger than the cloud allows");
            continue;
        }
        auto contents = DeviceFile::Read(entry.path());
        if (!contents) continue;
        present.insert(name);
        auto known = synced_.find(name);
        if (known == synced_.end() || known->second != Hash(*contents)) changed[name] = std::move(*contents);
    }
    std::vector<std::string> removed;
    for (const auto& [name, hash] : synced_) {
        if (!present.count(name)) removed.push_back(name);
    }
    if (changed.empty() && removed.empty()) return;

    auto now = NowUnixSeconds();
    db_.Write([&] {
        for (const auto& [name, contents] : changed) {
            db_.Execute(
                "INSERT INTO backend_cloud_files (user_id, name, content, updated_at) VALUES (?1, ?2, ?3, ?4)"
                " ON CONFLICT (user_id, name) DO UPDATE SET content = excluded.content,"
                " updated_at = excluded.updated_at",
                *user_, name, std::vector<unsigned char>(contents.begin(), contents.end()), now);
        }
        for (const auto& name : removed) {
            db_.Execute("DELETE FROM backend_cloud_files WHERE user_id = ?1 AND name = ?2", *user_, name);
        }
    });
    // Updated only once the write has succeeded: if Write throws, the hashes stay as they were and
    // the next pass finds the same changes again.
    for (const auto& [name, contents] : changed) synced_[name] = Hash(contents);
    for (const auto& name : removed) synced_.erase(name);
}

}  // namespace platform
