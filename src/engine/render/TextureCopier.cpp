#include "engine/render/TextureCopier.h"

#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// The texture formats blended here: SDL's 32-bit formats with alpha that pictures and texts come in.
bool Blendable(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888; }

// What a copy does to each source pixel before blending it: the texture's colour and alpha modulation, and
// whether red and blue trade places (an ABGR source on an ARGB target).
struct Modulation {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    bool swapped = false;
};

// SDL's generic blend of a source pixel onto an ARGB8888 pixel: each channel modulated (c * m / 255), the
// colour multiplied by the modulated alpha (c * a / 255), then every channel, alpha included, becomes
// source + (255 - a) * target / 255, each division rounded down. At a = 255 and a = 0 this is a plain copy and
// no change, so no pixel needs a case of its own.
std::uint32_t BlendPixel(std::uint32_t source, std::uint32_t target, const Modulation& m) {
    const std::uint32_t high = (source >> 16) & 255, low = source & 255;
    std::uint32_t a = (source >> 24) * m.a / 255;
    const std::uint32_t r = (m.swapped ? low : high) * m.r / 255 * a / 255;
    const std::uint32_t g = ((source >> 8) & 255) * m.g / 255 * a / 255;
    const std::uint32_t b = (m.swapped ? high : low) * m.b / 255 * a / 255;
    const std::uint32_t keep = 255 - a;
    a += keep * (target >> 24) / 255;
    return a << 24 | (r + keep * ((target >> 16) & 255) / 255) << 16 | (g + keep * ((target >> 8) & 255) / 255) << 8 |
           (b + keep * (target & 255) / 255);
}

// BlendPixel over `count` pixels in a row, four at a time where the processor allows.
void BlendRow(const std::uint32_t* source, std::uint32_t* target, int count, const Modulation& m) {
    int i = 0;
#if defined(__SSE2__)
    // Channels in 16-bit lanes, two pixels to a register (blue, green, red, alpha). x / 255 rounded down is
    // (x + 1 + (x >> 8)) >> 8 for every x up to 255 * 255, the largest product here.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const auto lane = [](std::uint32_t value) { return static_cast<short>(value); };
    const __m128i modulation =
        _mm_set_epi16(lane(m.a), lane(m.r), lane(m.g), lane(m.b), lane(m.a), lane(m.r), lane(m.g), lane(m.b));
    const auto divide = [&](__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    const auto blendTwo = [&](__m128i from, __m128i onto) {
        if (m.swapped) {
            from = _mm_shufflehi_epi16(_mm_shufflelo_epi16(from, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        }
        from = divide(_mm_mullo_epi16(from, modulation));
        const __m128i alpha =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(from, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        // The colour lanes are multiplied by the alpha, the alpha lane by 255 (left as it is).
        const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
        const __m128i shown = divide(_mm_mullo_epi16(from, by));
        return _mm_add_epi16(shown, divide(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), onto)));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i onto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(onto, zero));
        const __m128i high = blendTwo(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(onto, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) target[i] = BlendPixel(source[i], target[i], m);
}

}  // namespace

TextureCopier::TextureCopier(SDL_Renderer* renderer, Target target)
    : renderer_(renderer), target_(std::move(target)) {}

void TextureCopier::Copy(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect& to) {
    if (!Blend(texture, from, to)) SDL_RenderCopy(renderer_, texture, from, &to);
}

void TextureCopier::Copy(SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect& to) {
    // SDL's software renderer cuts a float rect to whole pixels toward zero.
    const SDL_Rect whole{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                         static_cast<int>(to.h)};
    if (!Blend(texture, from, whole)) SDL_RenderCopyF(renderer_, texture, from, &to);
}

TexturePtr TextureCopier::MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    if (!Blendable(format) || SDL_MUSTLOCK(surface)) return TexturePtr(SDL_CreateTextureFromSurface(renderer, surface));
    // Streaming, so that its pixels can be read; the software renderer keeps them as a static texture's.
    TexturePtr texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, surface->pixels, surface->pitch) != 0) return nullptr;
    // What SDL_CreateTextureFromSurface takes over from the surface.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceColorMod(surface, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(surface, &a);
    SDL_GetSurfaceBlendMode(surface, &mode);
    SDL_SetTextureColorMod(texture.get(), r, g, b);
    SDL_SetTextureAlphaMod(texture.get(), a);
    SDL_SetTextureBlendMode(texture.get(), mode);
    return texture;
}

bool TextureCopier::Blend(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect& to) {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        !Blendable(format) || SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) {
        return false;
    }
    const SDL_Rect source = from ? *from : SDL_Rect{0, 0, width, height};
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > width ||
        source.y + source.h > height || to.w <= 0 || to.h <= 0) {
        return false;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    const bool stretched = source.w != to.w || source.h != to.h;
    // A plain blended copy takes SDL's own fast blitter.
    if (!stretched && r == 255 && g == 255 && b == 255 && a == 255) return false;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return false;

    SDL_RenderFlush(renderer_);  // what was queued is drawn first
    SDL_Surface* surface = target_ ? target_() : nullptr;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface)) return false;
    // Where SDL would draw: the viewport within the surface, and the clip rect (set relative to the viewport).
    SDL_Rect viewport{}, shown{0, 0, surface->w, surface->h};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (!SDL_IntersectRect(&shown, &viewport, &shown)) return false;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        clip.x += viewport.x;
        clip.y += viewport.y;
        if (!SDL_IntersectRect(&shown, &clip, &shown)) return false;
    }
    // A copy that SDL would cut at an edge keeps SDL's own rounding there.
    const SDL_Rect placed{to.x + viewport.x, to.y + viewport.y, to.w, to.h};
    if (placed.x < shown.x || placed.y < shown.y || placed.x + placed.w > shown.x + shown.w ||
        placed.y + placed.h > shown.y + shown.h) {
        return false;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;

    const Modulation modulation{r, g, b, a, format == SDL_PIXELFORMAT_ABGR8888};
    const auto* first = static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(source.y) * pitch +
                        static_cast<std::ptrdiff_t>(source.x) * 4;
    auto* into = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(placed.y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(placed.x) * 4;
    // SDL's nearest sampling: steps of source / target in 16.16 fixed point, starting half a step in.
    const std::uint32_t stepX = (static_cast<std::uint32_t>(source.w) << 16) / static_cast<std::uint32_t>(placed.w);
    const std::uint32_t stepY = (static_cast<std::uint32_t>(source.h) << 16) / static_cast<std::uint32_t>(placed.h);
    if (stretched) {
        columns_.resize(static_cast<std::size_t>(placed.w));
        row_.resize(static_cast<std::size_t>(placed.w));
        std::uint32_t x = stepX / 2;
        for (std::uint32_t& column : columns_) {
            column = x >> 16;
            x += stepX;
        }
    }
    std::uint32_t y = stretched ? stepY / 2 : 0;
    for (int line = 0; line < placed.h; ++line) {
        const auto* sourceRow =
            reinterpret_cast<const std::uint32_t*>(first + static_cast<std::ptrdiff_t>(y >> 16) * pitch);
        auto* targetRow = reinterpret_cast<std::uint32_t*>(into + static_cast<std::ptrdiff_t>(line) * surface->pitch);
        if (stretched) {
            for (std::size_t i = 0; i < columns_.size(); ++i) row_[i] = sourceRow[columns_[i]];
            sourceRow = row_.data();
        }
        BlendRow(sourceRow, targetRow, placed.w, modulation);
        y += stretched ? stepY : 0x10000;
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace engine
