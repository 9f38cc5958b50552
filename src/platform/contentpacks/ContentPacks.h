#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ServiceSlot.h"
#include "platform/audio/AudioClip.h"
#include "platform/contentpacks/ContentRequest.h"
#include "platform/contentpacks/PackReference.h"
#include "platform/contentpacks/Sprite.h"

namespace platform {

// The downloadable content-pack service: packs by label, each an index of pictures and sounds. Every request
// answers later on the main thread (ContentRequest). Loaded sprites and clips stay loaded until they are given
// back. Main thread only.
class ContentPacks : public engine::ServiceSlot<ContentPacks> {
public:
    using SizeRequest = ContentRequest<std::int64_t>;
    using DownloadRequest = ContentRequest<std::int64_t>;
    using SpriteRequest = ContentRequest<std::shared_ptr<const Sprite>>;
    using ClipRequest = ContentRequest<std::shared_ptr<const AudioClip>>;

    virtual ~ContentPacks() = default;

    // The bytes of the pack `label` that this device has still to download (0 once it has them).
    virtual std::shared_ptr<SizeRequest> GetDownloadSize(const std::string& label) = 0;
    // Downloads the pack `label`, its progress rising as its files arrive; the result is the bytes downloaded.
    virtual std::shared_ptr<DownloadRequest> DownloadDependencies(const std::string& label) = 0;
    // The sprite of `reference`; completes with none (null) when the pack has no such picture.
    virtual std::shared_ptr<SpriteRequest> LoadSprite(const PackReference& reference) = 0;
    // The sound of `reference`; completes with none (null) when the pack has no such sound.
    virtual std::shared_ptr<ClipRequest> LoadAudioClip(const PackReference& reference) = 0;
    // Gives back a sprite or clip a load handed out. Anything else (none, or one given back already) changes
    // nothing and is logged.
    virtual void Release(const std::shared_ptr<const Sprite>& sprite) = 0;
    virtual void Release(const std::shared_ptr<const AudioClip>& clip) = 0;

    // The service until another is installed: a LocalContentPacks without packs.
    static std::shared_ptr<ContentPacks> MakeDefault();
};

}  // namespace platform
