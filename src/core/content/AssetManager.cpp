/*
 * Keeps sprites and voice clips in two maps under lower-case keys and hands them back to the
 * content packs when they are replaced or when the whole cache is emptied. A sprite key has three
 * states: absent, reserved (present with a null sprite) and filled, and several methods depend on
 * telling them apart. The loading GetSprite goes to the pack service for an absent key and stores
 * the result through CacheObject.
 */
#include "core/content/AssetManager.h"

#include <cctype>
#include <set>
#include <utility>

#include "core/services/Global.h"
#include "engine/Log.h"
#include "platform/contentpacks/ContentPacks.h"

namespace vellora {

std::string AssetManager::Lower(std::string_view key) {
    std::string lower(key);
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127. "M|Cats" becomes "m|cats".
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool AssetManager::HasSprite(const std::string& key) const { return spriteCache.count(Lower(key)) > 0; }

bool AssetManager::HasSound(const std::string& key) const { return soundCache.count(Lower(key)) > 0; }

std::shared_ptr<const platform::Sprite> AssetManager::GetSprite(const std::string& key) const {
    auto cached = spriteCache.find(Lower(key));
    if (cached != spriteCache.end()) return cached->second;
    return std::make_shared<const platform::Sprite>();
}

void AssetManager::GetSprite(const std::string& key, const platform::PackReference& reference,
                             SpriteCallback callback) {
    const std::string lower = Lower(key);
    // A reserved key counts as present, so its callback runs at once with a null sprite and no
    // load is started.
    if (spriteCache.count(lower)) {
        if (callback) callback(GetSprite(lower));
        return;
    }
    // The key is not reserved while this load runs, so a second call for it before the first
    // finishes starts a load of its own; the listener below settles which sprite stays.
    auto request = platform::ContentPacks::Current().LoadSprite(reference);
    engine::Ref<AssetManager> self(this);
    // The request owns its handlers; a weak hold on it keeps the pair from owning each other.
    std::weak_ptr<platform::ContentPacks::SpriteRequest> weak = request;
    request->completed.AddListener([self, weak, lower, callback] {
        auto done = weak.lock();
        if (!done) return;
        std::shared_ptr<const platform::Sprite> sprite = done->Value();
        if (!sprite) {
            engine::Log::Error("Failed to load addressable with key: " + lower + "!");
            return;
        }
        // With the manager gone there is no cache left to give the sprite back later, so it is
        // returned here and the callback is not run.
        if (!self) {
            platform::ContentPacks::Current().Release(sprite);
            return;
        }
        auto cached = self->spriteCache.find(lower);
        // A reserved entry is found but holds null, so it is filled like an absent one.
        if (cached != self->spriteCache.end() && cached->second) {
            // Another load of the same picture came first and may be on screen already: keep it, give this back.
            platform::ContentPacks::Current().Release(sprite);
            sprite = cached->second;
        } else {
            self->CacheObject(sprite, lower);
        }
        if (callback) callback(sprite);
    });
}

std::shared_ptr<const platform::AudioClip> AssetManager::GetSound(const std::string& key) const {
    auto cached = soundCache.find(Lower(key));
    return cached != soundCache.end() ? cached->second : nullptr;
}

void AssetManager::CacheObject(std::shared_ptr<const platform::Sprite> sprite, const std::string& key) {
    const std::string lower = Lower(key);
    // The lookup creates a null entry for a new key, and storing a null sprite leaves it that way:
    // that is the reservation.
    auto& entry = spriteCache[lower];
    // Caching the same sprite again releases nothing, since the entry goes on holding it. A
    // different sprite, or null, sends the old one back to the service first.
    if (entry && entry != sprite) {
        if (Global::Debug()) {
            engine::Log::Warning("[AssetManager](_spriteCache) cache already contains Sprite with name " + lower);
        }
        platform::ContentPacks::Current().Release(entry);
    }
    entry = std::move(sprite);
}

void AssetManager::DropReservation(const std::string& key) {
    auto entry = spriteCache.find(Lower(key));
    if (entry != spriteCache.end() && !entry->second) spriteCache.erase(entry);
}

void AssetManager::CacheObject(std::shared_ptr<const platform::AudioClip> clip, const std::string& key) {
    // Clips have no reserved state. Returning before the lookup below keeps a null clip from
    // leaving an empty entry that HasSound would report as present.
    if (!clip) {
        engine::Log::Error("SetUp Code for: AudioClip");
        return;
    }
    const std::string lower = Lower(key);
    auto& entry = soundCache[lower];
    if (entry && entry != clip) {
        if (Global::Debug()) {
            engine::Log::Warning("[AssetManager](_soundCache) cache already contains Sprite with name " + lower);
        }
        platform::ContentPacks::Current().Release(entry);
    }
    entry = std::move(clip);
}

void AssetManager::ReleaseAllCachedAssets() {
    platform::ContentPacks& packs = platform::ContentPacks::Current();
    // A picture cached under two keys goes back once.
    std::set<const void*> given;
    // Entries are released before the maps are cleared, while the pointers are still at hand.
    // `given` takes in a pointer just once: one sprite under two keys is inserted the first time
    // and skipped the second.
    for (const auto& [key, sprite] : spriteCache) {
        if (sprite && given.insert(sprite.get()).second) packs.Release(sprite);
    }
    for (const auto& [key, clip] : soundCache) {
        if (clip && given.insert(clip.get()).second) packs.Release(clip);
    }
    spriteCache.clear();
    soundCache.clear();
    // Reset with the maps, so that AssetsCached does not go on reporting true for an emptied
    // cache.
    assetsCached = false;
}

}  // namespace vellora
