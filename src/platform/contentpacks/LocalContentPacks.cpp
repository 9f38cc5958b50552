/*
 * Serves content packs from folders on disk. The constructor reads the indexes into packs_, which
 * no later method changes, and requests look their entries up there. A request method creates a
 * shared ContentRequest, submits its work to control_ and returns the request. The work either
 * throws ServiceError or hands back a function that delivers the result, and the failure handler
 * completes the request with the error message instead. Loads note the asset's address in
 * outstanding_, and Release takes it out again.
 */
#include "platform/contentpacks/LocalContentPacks.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/art/SvgSource.h"
#include "platform/standinkit/DeviceFile.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

namespace {

// An empty `where` is for faults of the whole index, and leaves the entry out of the message.
[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& where, const std::string& fault) {
    throw std::runtime_error(file.string() + ": " + (where.empty() ? "" : where + ": ") + fault);
}

// A picture's file inside its pack folder: a relative path that does not climb out of it.
std::filesystem::path PictureFile(const std::filesystem::path& index, const std::string& where,
                                  const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute()) Refuse(index, where, "\"" + name + "\" is not a file of the pack");
    // Whole path parts are compared, so "a..b.svg" passes. Any ".." part is refused, even in
    // "art/../cat.svg", which would stay inside the folder.
    for (const auto& part : relative) {
        if (part == "..") Refuse(index, where, "\"" + name + "\" is not a file of the pack");
    }
    return folder / relative;
}

}  // namespace

LocalContentPacks::LocalContentPacks(std::filesystem::path packsFolder) {
    std::error_code error;
    // The error_code overload keeps a failed check from throwing; it counts as no folder. A faulty
    // index, by contrast, lets ReadPack's exception leave the constructor.
    if (packsFolder.empty() || !std::filesystem::is_directory(packsFolder, error)) return;
    for (const auto& item : std::filesystem::directory_iterator(packsFolder)) {
        if (!item.is_directory() || !std::filesystem::exists(item.path() / IndexFileName)) continue;
        // Made absolute here because the sprite paths are built from this folder, and Entry and
        // Sprite promise absolute paths.
        packs_.emplace(item.path().filename().string(), ReadPack(std::filesystem::absolute(item.path())));
    }
}

LocalContentPacks::Pack LocalContentPacks::ReadPack(const std::filesystem::path& folder) {
    const std::filesystem::path index = folder / IndexFileName;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(DeviceFile::ReadAll(index));
    } catch (const std::exception& error) {
        // A file that cannot be read and text that is not JSON both end here, so either error
        // names the index.
        Refuse(index, "", error.what());
    }
    if (!json.is_object() || json.size() != 1 || !json.contains("entries") || !json["entries"].is_object()) {
        Refuse(index, "", "must be an object holding only \"entries\", an object of entries by key");
    }
    Pack pack{folder, {}};
    for (const auto& [key, value] : json["entries"].items()) {
        const std::string where = "entries." + key;
        // The checks run in this order for a reason: once the value is known to be an object with
        // one member, begin() is the sprite or clip itself, and one string check serves both.
        if (!value.is_object() || value.size() != 1 || !(value.contains("sprite") || value.contains("clip")) ||
            !value.begin()->is_string()) {
            Refuse(index, where, "must be {\"sprite\": file} or {\"clip\": name}");
        }
        Entry entry;
        if (value.contains("sprite")) {
            entry.sprite = PictureFile(index, where, folder, value["sprite"].get<std::string>());
        } else {
            entry.clip = value["clip"].get<std::string>();
            if (entry.clip.empty()) Refuse(index, where, "the clip has no name");
        }
        pack.entries.emplace(key, std::move(entry));
    }
    return pack;
}

// The reference stays valid for the life of the service, since packs_ is filled only in the
// constructor.
const LocalContentPacks::Pack& LocalContentPacks::FindPack(const std::string& label) const {
    auto pack = packs_.find(label);
    if (pack == packs_.end()) throw ServiceError(404, "No content pack is labelled " + label);
    return pack->second;
}

const LocalContentPacks::Entry& LocalContentPacks::Find(const PackReference& reference) const {
    const Pack& pack = FindPack(reference.label);
    auto entry = pack.entries.find(reference.key);
    if (entry == pack.entries.end()) {
        throw ServiceError(404, reference.label + " holds no entry " + reference.key);
    }
    return entry->second;
}

// Counts a pack as wholly downloaded or not at all. With pictures of 300 and 200 bytes and one
// sound, the answer is 500 until the label is in downloaded_, then 0. An unknown label throws from
// FindPack.
std::int64_t LocalContentPacks::RemainingBytes(const std::string& label) const {
    const Pack& pack = FindPack(label);
    if (downloaded_.count(label)) return 0;
    std::int64_t bytes = 0;
    for (const auto& [key, entry] : pack.entries) {
        std::error_code error;
        const auto size = entry.sprite.empty() ? 0 : std::filesystem::file_size(entry.sprite, error);
        // On an error file_size returns the largest value of its type, so the size may be added
        // only without one. A picture that cannot be measured adds nothing.
        if (!error) bytes += static_cast<std::int64_t>(size);
    }
    return bytes;
}

std::shared_ptr<ContentPacks::SizeRequest> LocalContentPacks::GetDownloadSize(const std::string& label) {
    auto request = std::make_shared<SizeRequest>();
    control_.Submit(
        "GetDownloadSize", {label},
        [this, label, request]() -> std::function<void()> {
            const std::int64_t bytes = RemainingBytes(label);
            return [request, bytes] { request->Complete(bytes); };
        },
        [request](const RequestFailure& failure) { request->Complete(0, failure.message); });
    return request;
}

// Copies no files: it measures each picture in a call of its own and joins the answers in
// `answered`. Take pictures of 100, 200 and 300 bytes with the second missing: progress goes 1/3,
// 2/3, 1, and the request completes with 400 bytes and the error of the second.
std::shared_ptr<ContentPacks::DownloadRequest> LocalContentPacks::DownloadDependencies(const std::string& label) {
    auto request = std::make_shared<DownloadRequest>();
    std::vector<std::string> keys;
    if (auto pack = packs_.find(label); pack != packs_.end()) {
        for (const auto& [key, entry] : pack->second.entries) {
            if (!entry.sprite.empty()) keys.push_back(key);
        }
    }
    // A pack without pictures (or no pack, which the service refuses) is one call.
    if (keys.empty()) keys.emplace_back();

    struct Progress {
        std::size_t answered = 0;
        std::int64_t bytes = 0;
        std::string error;
    };
    // Shared by the callbacks of all the calls, which still need it after this function has
    // returned.
    auto progress = std::make_shared<Progress>();
    const std::size_t total = keys.size();
    // Must run once per call, whether it succeeded or failed, and after that call's bytes or error
    // are stored: the last run completes the request from those totals.
    auto answered = [this, label, request, progress, total] {
        ++progress->answered;
        request->SetProgress(static_cast<float>(progress->answered) / static_cast<float>(total));
        if (progress->answered < total) return;
        // One failed picture keeps the label out, so GetDownloadSize goes on reporting the full
        // size.
        if (progress->error.empty()) downloaded_.insert(label);
        request->Complete(progress->bytes, progress->error);
    };
    for (const std::string& key : keys) {
        std::vector<std::string> arguments{label};
        if (!key.empty()) arguments.push_back(key);
        control_.Submit(
            "DownloadDependencies", std::move(arguments),
            [this, label, key, progress, answered]() -> std::function<void()> {
                std::int64_t bytes = 0;
                if (key.empty()) {
                    // Called only for its exception: an unknown label fails, while a pack of
                    // sounds alone completes with 0 bytes.
                    FindPack(label);
                } else {
                    const Entry& entry = Find({label, key});
                    std::error_code error;
                    const auto size = std::filesystem::file_size(entry.sprite, error);
                    if (error) throw ServiceError(404, label + ": " + entry.sprite.string() + " is missing");
                    bytes = static_cast<std::int64_t>(size);
                }
                return [progress, answered, bytes] {
                    progress->bytes += bytes;
                    answered();
                };
            },
            [progress, answered](const RequestFailure& failure) {
                // The first failure's message is kept; later ones still count as answers.
                if (progress->error.empty()) progress->error = failure.message;
                answered();
            });
    }
    return request;
}

std::shared_ptr<ContentPacks::SpriteRequest> LocalContentPacks::LoadSprite(const PackReference& reference) {
    auto request = std::make_shared<SpriteRequest>();
    control_.Submit(
        "LoadSprite", {reference.label, reference.key},
        [this, reference, request]() -> std::function<void()> {
            const Entry& entry = Find(reference);
            if (entry.sprite.empty()) {
                throw ServiceError(404, reference.label + ": " + reference.key + " is a sound, not a picture");
            }
            std::shared_ptr<Sprite> sprite;
            try {
                // Reading the SVG gives the size and also shows that the file is there and is a
                // picture. The pivot is set to the centre.
                sprite = std::make_shared<Sprite>(Sprite{entry.sprite.string(), engine::SvgSource::Read(entry.sprite).Size(),
                                                         {0.5f, 0.5f}});
            } catch (const std::runtime_error& error) {
                throw ServiceError(404, reference.label + ": " + reference.key + ": " + error.what());
            }
            // Each load makes a new Sprite and is tracked by its address, so two loads of one
            // entry need two releases.
            outstanding_.emplace(sprite.get(), reference.label + "/" + reference.key);
            return [request, sprite] { request->Complete(sprite); };
        },
        [request](const RequestFailure& failure) { request->Complete(nullptr, failure.message); });
    return request;
}

// Touches no file, unlike LoadSprite: the clip carries only the name from the index, so the work
// refuses just an unknown label or key, or an entry that is a picture.
std::shared_ptr<ContentPacks::ClipRequest> LocalContentPacks::LoadAudioClip(const PackReference& reference) {
    auto request = std::make_shared<ClipRequest>();
    control_.Submit(
        "LoadAudioClip", {reference.label, reference.key},
        [this, reference, request]() -> std::function<void()> {
            const Entry& entry = Find(reference);
            if (entry.clip.empty()) {
                throw ServiceError(404, reference.label + ": " + reference.key + " is a picture, not a sound");
            }
            auto clip = std::make_shared<AudioClip>(AudioClip{entry.clip});
            outstanding_.emplace(clip.get(), reference.label + "/" + reference.key);
            return [request, clip] { request->Complete(clip); };
        },
        [request](const RequestFailure& failure) { request->Complete(nullptr, failure.message); });
    return request;
}

// Both overloads pass on the bare address because outstanding_ holds sprites and clips together;
// the word serves only the log message.
void LocalContentPacks::Release(const std::shared_ptr<const Sprite>& sprite) { Return(sprite.get(), "sprite"); }

void LocalContentPacks::Release(const std::shared_ptr<const AudioClip>& clip) { Return(clip.get(), "clip"); }

// Releasing one loaded sprite twice raises releases_ to 1 and then refusedReleases_ to 1. Null is
// refused without a lookup.
void LocalContentPacks::Return(const void* asset, const std::string& what) {
    auto out = asset ? outstanding_.find(asset) : outstanding_.end();
    if (out == outstanding_.end()) {
        ++refusedReleases_;
        engine::Log::Warning(std::string("Content packs: a ") + what + " given back that no load handed out" +
                             (asset ? " (given back already?)" : " (none)"));
        return;
    }
    // Ends only the tracking; the asset itself lives until its last shared_ptr is gone.
    outstanding_.erase(out);
    ++releases_;
}

}  // namespace platform
