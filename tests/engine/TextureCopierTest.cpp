#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/SdlPointers.h"
#include "engine/render/TextureCopier.h"

namespace {

using engine::SurfacePtr;
using engine::TexturePtr;
using engine::TextureCopier;

constexpr int Side = 96;

// A software renderer drawing into a surface of its own.
struct Canvas {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    ~Canvas() { SDL_DestroyRenderer(renderer); }
};

// Pixels with the mix pictures and texts have: transparent, opaque and partly covered ones.
void Scribble(SDL_Surface* surface, std::mt19937& random) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t kind = random() % 4;
            const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() & 255;
            row[x] = alpha << 24 | (random() & 0xffffff);
        }
    }
}

// Every copy the renderer makes of pictures and texts, drawn through the copier and straight through SDL with
// a texture SDL made itself, gives the same pixels: stretched or not, tinted, faded, from a part of an ARGB or
// ABGR picture, at fractional places, through a viewport and a clip rect, and cut at the edges.
TEST(TextureCopierTest, CopiesAreThePixelsSdlDraws) {
    std::mt19937 random(20261227);
    for (int round = 0; round < 400; ++round) {
        const bool abgr = round % 2 == 1;
        const int width = 1 + static_cast<int>(random() % 40), height = 1 + static_cast<int>(random() % 40);
        SurfacePtr picture(abgr ? SDL_CreateRGBSurface(0, width, height, 32, 0xff, 0xff00, 0xff0000, 0xff000000)
                                : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        Scribble(picture.get(), random);
        Canvas sdl, copied;
        Scribble(sdl.surface.get(), random);
        std::memcpy(copied.surface->pixels, sdl.surface->pixels, static_cast<std::size_t>(Side) * sdl.surface->pitch);
        TexturePtr plain(SDL_CreateTextureFromSurface(sdl.renderer, picture.get()));
        TexturePtr own = TextureCopier::MakeTexture(copied.renderer, picture.get());
        ASSERT_TRUE(plain && own) << SDL_GetError();
        TextureCopier copier(copied.renderer, [&] { return copied.surface.get(); });

        const auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
        const Uint8 red = round % 3 == 0 ? 255 : static_cast<Uint8>(random()), green = static_cast<Uint8>(random());
        const Uint8 blue = static_cast<Uint8>(random()), alpha = round % 4 < 2 ? 255 : static_cast<Uint8>(random());
        const bool tinted = round % 5 != 0;
        SDL_Rect part{pick(width), pick(height), 0, 0};
        part.w = 1 + pick(width - part.x);
        part.h = 1 + pick(height - part.y);
        const bool whole = round % 6 == 0;
        const bool same = round % 7 == 0;  // unstretched
        SDL_FRect to{pick(7000) / 100.0f - 10.0f, pick(7000) / 100.0f - 10.0f,
                     same ? static_cast<float>(whole ? width : part.w) : 1.0f + pick(6000) / 100.0f,
                     same ? static_cast<float>(whole ? height : part.h) : 1.0f + pick(6000) / 100.0f};
        const SDL_Rect viewport{pick(8), pick(8), Side - 10, Side - 10};
        const SDL_Rect clip{pick(30), pick(30), 20 + pick(60), 20 + pick(60)};
        const bool clipped = round % 3 == 1;
        SCOPED_TRACE("round " + std::to_string(round));

        for (Canvas* canvas : {&sdl, &copied}) {
            SDL_Texture* texture = canvas == &sdl ? plain.get() : own.get();
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, tinted ? red : 255, tinted ? green : 255, tinted ? blue : 255);
            SDL_SetTextureAlphaMod(texture, alpha);
            SDL_RenderSetViewport(canvas->renderer, &viewport);
            SDL_RenderSetClipRect(canvas->renderer, clipped ? &clip : nullptr);
            const SDL_Rect* from = whole ? nullptr : &part;
            if (canvas == &sdl) {
                SDL_RenderCopyF(sdl.renderer, texture, from, &to);
            } else if (round % 2 == 0) {
                copier.Copy(texture, from, to);
            } else {
                // Whole-pixel copies, as nine-slice patches are drawn (SDL cuts the float rect to these).
                copier.Copy(texture, from, SDL_Rect{static_cast<int>(to.x), static_cast<int>(to.y),
                                                    static_cast<int>(to.w), static_cast<int>(to.h)});
            }
            SDL_RenderFlush(canvas->renderer);
        }
        EXPECT_EQ(std::memcmp(sdl.surface->pixels, copied.surface->pixels,
                              static_cast<std::size_t>(Side) * sdl.surface->pitch),
                  0);
    }
}

}  // namespace
