#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/contentpacks/ContentPacks.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

// The content-pack service on this machine: every folder under `packsFolder` that holds an index.json is the
// pack of that folder's name, its label. The index lists the pack's entries by key, each a picture (an SVG
// file of the pack folder) or a sound (a clip name; clips have no files here):
//   { "entries": { "cat": { "sprite": "cat.svg" }, "hello": { "clip": "VELL_Hello" } } }
// Indexes are read when the service is made; one that cannot be read as such throws std::runtime_error naming
// the file and the entry. Whether the pictures exist is found out when they are loaded: an entry whose file is
// missing or is no picture loads as none (logged).
//
// Requests go through Control() (operations "GetDownloadSize", "DownloadDependencies" — one call per picture
// of the pack, so the download's progress rises file by file —, "LoadSprite", "LoadAudioClip"; arguments the
// label and the entry key): answers come one frame later unless tests shape them, and a scripted failure
// completes the request with none and its message. Downloads are remembered for the run.
class LocalContentPacks final : public ContentPacks {
public:
    static constexpr const char* IndexFileName = "index.json";

    // A folder that does not exist holds no packs.
    explicit LocalContentPacks(std::filesystem::path packsFolder);

    std::shared_ptr<SizeRequest> GetDownloadSize(const std::string& label) override;
    std::shared_ptr<DownloadRequest> DownloadDependencies(const std::string& label) override;
    std::shared_ptr<SpriteRequest> LoadSprite(const PackReference& reference) override;
    std::shared_ptr<ClipRequest> LoadAudioClip(const PackReference& reference) override;
    void Release(const std::shared_ptr<const Sprite>& sprite) override;
    void Release(const std::shared_ptr<const AudioClip>& clip) override;

    // --- Test control.
    RequestControl& Control() { return control_; }
    // Sprites and clips handed out and not given back.
    int Outstanding() const { return static_cast<int>(outstanding_.size()); }
    // Assets given back, and attempts to give back something that was not out (none, or given back already).
    int Releases() const { return releases_; }
    int RefusedReleases() const { return refusedReleases_; }
    bool Downloaded(const std::string& label) const { return downloaded_.count(label) > 0; }

private:
    struct Entry {
        std::filesystem::path sprite;  // absolute; empty for a sound
        std::string clip;
    };
    struct Pack {
        std::filesystem::path folder;
        std::map<std::string, Entry> entries;
    };

    static Pack ReadPack(const std::filesystem::path& folder);
    // The entry of `reference`; throws ServiceError (404) when there is none.
    const Entry& Find(const PackReference& reference) const;
    const Pack& FindPack(const std::string& label) const;
    std::int64_t RemainingBytes(const std::string& label) const;
    void Return(const void* asset, const std::string& what);

    std::map<std::string, Pack> packs_;
    std::set<std::string> downloaded_;
    std::map<const void*, std::string> outstanding_;
    int releases_ = 0;
    int refusedReleases_ = 0;
    RequestControl control_;
};

}  // namespace platform
