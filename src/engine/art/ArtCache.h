#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/art/SvgSource.h"
#include "engine/ui/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The pictures the renderer draws: each SVG file's text, read once, and its rasterisations, one per (file,
// pixel size, slot colours), kept as textures. Textures are bounded by the bytes they hold: past the bound the
// least recently drawn go, but never one drawn in the current frame (a frame that needs more than the bound
// goes over it until a later frame draws less). Main thread only.
class ArtCache {
public:
    static constexpr std::size_t DefaultByteBound = std::size_t{64} << 20;
    // A side longer than this is drawn at this size; larger pictures would only cost memory.
    static constexpr int MaxSide = 4096;

    explicit ArtCache(SDL_Renderer* renderer, std::size_t byteBound = DefaultByteBound);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The scanned text of an SVG file; null when it cannot be read or is no picture, which is logged the first
    // time (naming the file and `usedBy`, what asked for it; empty for nothing more to say).
    const SvgSource* Source(const std::filesystem::path& file, const std::string& usedBy);

    // `source` (read from `file`) rasterised at `width` x `height` pixels with its slots in `colors`; null when
    // it does not parse (or no texture can hold it), logged once per file, which is not tried again.
    SDL_Texture* Picture(const std::filesystem::path& file, const SvgSource& source, int width, int height,
                         const std::map<std::string, Color>& colors, const std::string& usedBy);

    // Starts a frame: what is drawn from now on is the current frame's.
    void NextFrame();

    std::uint64_t Rasterizations() const { return rasterizations_; }
    std::size_t Bytes() const { return bytes_; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    struct Entry {
        std::string key;
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        std::size_t bytes = 0;
        std::uint64_t frame = 0;
    };

    void Trim();

    SDL_Renderer* renderer_;
    std::size_t byteBound_;
    std::unordered_map<std::string, std::optional<SvgSource>> sources_;
    std::unordered_set<std::string> failed_;  // files that would not rasterise
    std::list<Entry> entries_;  // most recently drawn first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterizations_ = 0;
};

}  // namespace engine
