/*
 * Reads SVG files and turns them into textures, remembering failures as well as results. Source
 * answers from a map of files already read; Picture looks a texture up by a text key and
 * rasterises only when the key is new. The entry list, the key index and the byte total describe
 * the same textures, so insertion and Trim change all three together. NextFrame advances the
 * number that shields the current frame's textures from Trim.
 */
#include "engine/art/ArtCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <stdexcept>

#include "engine/Log.h"
#include "engine/art/ColorCode.h"
#include "engine/render/TextureCopier.h"

namespace engine {

namespace {

std::string Subject(const std::filesystem::path& file, const std::string& usedBy) {
    return "the picture " + file.string() + (usedBy.empty() ? "" : " (" + usedBy + ")");
}

}  // namespace

void ArtCache::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

ArtCache::ArtCache(SDL_Renderer* renderer, std::size_t byteBound) : renderer_(renderer), byteBound_(byteBound) {}

ArtCache::~ArtCache() = default;

const SvgSource* ArtCache::Source(const std::filesystem::path& file, const std::string& usedBy) {
    // A new file starts as an empty optional, so a failed read stays recorded and is neither
    // repeated nor logged again.
    auto [it, added] = sources_.try_emplace(file.string());
    if (added) {
        try {
            it->second = SvgSource::Read(file);
        } catch (const std::runtime_error& error) {
            // The fault names the file.
            Log::Error("Cannot draw " + (usedBy.empty() ? std::string("a picture") : usedBy) + ": " + error.what());
        }
    }
    return it->second ? &*it->second : nullptr;
}

SDL_Texture* ArtCache::Picture(const std::filesystem::path& file, const SvgSource& source, int width, int height,
                               const std::map<std::string, Color>& colors, const std::string& usedBy) {
    std::string name = file.string();
    if (failed_.contains(name)) return nullptr;
    // The key reads like "a.svg", "64x32", "#ff0000" on separate lines. Every slot needs a colour
    // in the map, since at() throws for a missing one.
    std::string key = name + '\n' + std::to_string(width) + 'x' + std::to_string(height);
    for (const std::string& slot : source.Slots()) key += '\n' + ColorCode::Format(colors.at(slot));
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        // Splicing moves the node without invalidating the iterator held in the index.
        entries_.splice(entries_.begin(), entries_, found->second);
        found->second->frame = frame_;
        return found->second->texture.get();
    }

    ++rasterizations_;
    SDL_Surface* surface = source.Rasterize(colors, width, height);
    const bool parsed = surface != nullptr;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    if (parsed) {
        texture.reset(TextureCopier::MakeTexture(renderer_, surface).release());
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        failed_.insert(name);
        Log::Error("Cannot draw " + Subject(file, usedBy) + ": " + (parsed ? SDL_GetError() : IMG_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    entries_.push_front({key, std::move(texture), bytes, frame_});
    byKey_[key] = entries_.begin();
    bytes_ += bytes;
    // The new entry carries the current frame, so Trim cannot remove it and front() is still it
    // afterwards.
    Trim();
    return entries_.front().texture.get();
}

void ArtCache::NextFrame() { ++frame_; }

void ArtCache::Trim() {
    // Drawn entries move to the front, so once the last one belongs to this frame, all do.
    while (bytes_ > byteBound_ && !entries_.empty() && entries_.back().frame != frame_) {
        bytes_ -= entries_.back().bytes;
        byKey_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

}  // namespace engine
