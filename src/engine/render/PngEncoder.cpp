/*
 * Encodes an RGB picture as PNG in memory. Encode checks the size, wraps the pixels in a surface
 * without copying them, and has SDL_image write through a stream whose callbacks append to a local
 * string. Both the picture and that string must outlive the encoder call, since surface and stream
 * only point at them.
 */
#include "engine/render/PngEncoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/Log.h"
#include "engine/render/SdlPointers.h"

namespace engine {

namespace {

// An SDL output stream that appends to a string: the encoder writes the file into memory.
struct StringStream {
    static SDL_RWops* Open(std::string& bytes) {
        SDL_RWops* stream = SDL_AllocRW();
        if (!stream) return nullptr;
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->hidden.unknown.data1 = &bytes;
        stream->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(Bytes(self).size()); };
        stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
            // Only telling the position is asked for; the stream cannot move back.
            return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(Bytes(self).size()) : -1;
        };
        stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        // Reports whole items, not bytes, as SDL expects: a size of 1 and a count of 8 appends 8
        // bytes and returns 8; fewer would read as a failed write.
        stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
            Bytes(self).append(static_cast<const char*>(data), size * count);
            return count;
        };
        // Frees the stream alone; the string stays with Encode.
        stream->close = [](SDL_RWops* self) -> int {
            SDL_FreeRW(self);
            return 0;
        };
        return stream;
    }
    static std::string& Bytes(SDL_RWops* self) { return *static_cast<std::string*>(self->hidden.unknown.data1); }
};

}  // namespace

std::string PngEncoder::Encode(const Pixels& picture) {
    // Empty() goes first so a negative side is never cast to an unsigned size. A 4 x 2 picture
    // needs 4 * 2 * 3 = 24 bytes.
    const std::size_t expected = picture.Empty() ? 0 : static_cast<std::size_t>(picture.width) * picture.height * 3;
    if (expected == 0 || picture.rgb.size() != expected) {
        Log::Error("Cannot encode a picture of " + std::to_string(picture.width) + " x " +
                   std::to_string(picture.height) + " with " + std::to_string(picture.rgb.size()) + " bytes as PNG");
        return {};
    }
    // SDL reads the rows in place and never writes through this pointer.
    void* rows = const_cast<std::uint8_t*>(picture.rgb.data());
    // Rows are packed without padding, so the pitch is exactly width * 3: 12 bytes for a width of
    // 4.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rows, picture.width, picture.height, 24, picture.width * 3,
                                                          SDL_PIXELFORMAT_RGB24));
    std::string bytes;
    SDL_RWops* stream = surface ? StringStream::Open(bytes) : nullptr;
    // The final 1 hands the stream to SDL_image, which closes it on success or failure, so it must
    // not be closed here.
    if (!stream || IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
        Log::Error(std::string("Cannot encode a picture as PNG: ") + SDL_GetError());
        return {};
    }
    return bytes;
}

}  // namespace engine
