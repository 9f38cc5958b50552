#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/singletons/PersistentSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/contentpacks/PackReference.h"
#include "platform/contentpacks/Sprite.h"

namespace vellora {

// The run-wide cache in front of the content packs: every picture fetched from a pack (meme templates and topic
// covers under "m|{0}" and "m|{0}|{1}", travel countries and places under "t|{0}" and "t|{0}|{1}") and the
// tutorial's voice clips, under a short key compared in lower case, so that each is loaded once and then handed
// out at once. What came from the pack service is given back to it by ReleaseAllCachedAssets.
class AssetManager : public PersistentSingleton<AssetManager> {
public:
    static constexpr std::string_view TypeName = "AssetManager";
    using SpriteCallback = std::function<void(const std::shared_ptr<const platform::Sprite>&)>;

    bool HasSprite(const std::string& key) const;
    bool HasSound(const std::string& key) const;

    // The cached sprite (none for a key reserved by a loader on its way); for a key not in the cache a new blank
    // sprite of 1,024 x 1,024 with its pivot at the centre, which is not cached.
    std::shared_ptr<const platform::Sprite> GetSprite(const std::string& key) const;
    // A cached key calls back at once, before returning. Otherwise the picture of `reference` is loaded from the
    // pack service, cached under the key and handed to the callback; a load that gives no picture logs
    // "Failed to load addressable with key: <key>!" and does not call back.
    void GetSprite(const std::string& key, const platform::PackReference& reference, SpriteCallback callback);
    std::shared_ptr<const platform::AudioClip> GetSound(const std::string& key) const;

    // Caches a sprite the caller loaded from the pack service, replacing the entry under the key (a sprite it
    // replaces goes back to the service). Without a sprite the key is reserved: HasSprite is true and GetSprite
    // gives none until the loader caches the picture.
    void CacheObject(std::shared_ptr<const platform::Sprite> sprite, const std::string& key);
    // Forgets the reservation of `key` whose load gave no picture, so that a later draw may load it again; a key
    // that holds a sprite keeps it.
    void DropReservation(const std::string& key);
    // Caches a voice clip the caller loaded from the pack service; without a clip nothing changes (logged).
    void CacheObject(std::shared_ptr<const platform::AudioClip> clip, const std::string& key);

    // Gives every cached sprite and clip back to the pack service, each once, and forgets their keys; reserved
    // keys are forgotten without giving anything back.
    void ReleaseAllCachedAssets();

    bool AssetsCached() const { return assetsCached; }
    void SetAssetsCached(bool cached) { assetsCached = cached; }

private:
    static std::string Lower(std::string_view key);

    std::map<std::string, std::shared_ptr<const platform::Sprite>> spriteCache;
    std::map<std::string, std::shared_ptr<const platform::AudioClip>> soundCache;
    bool assetsCached = false;
};

}  // namespace vellora
