#include "engine/render/Renderer.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr const char* RegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Sizes beyond this are drawn at this size; larger glyphs would only cost memory.
constexpr int MaxFontSize = 512;

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct CachedText {
    Ref<const Text> owner;
    std::uint64_t revision = 0;
    int wrapWidth = 0;
    TexturePtr texture;  // null for an empty text or one that could not be drawn
    int width = 0;
    int height = 0;
};

void EnsureImageLoader() {
    static bool ready = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Error(std::string("PNG support: ") + IMG_GetError());
        return true;
    }();
    (void)ready;
}

// Where a canvas of `width` x `height` shows inside a window surface, scaled to fit and centred.
SDL_Rect Letterbox(int windowWidth, int windowHeight, int width, int height) {
    float scale = std::min(static_cast<float>(windowWidth) / width, static_cast<float>(windowHeight) / height);
    int shownWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    int shownHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    return {(windowWidth - shownWidth) / 2, (windowHeight - shownHeight) / 2, shownWidth, shownHeight};
}

}  // namespace

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ttf = false;
    SDL_Rect viewport{};  // where the canvas shows in the window
    bool dirty = true;
    std::uint64_t framesDrawn = 0;
    std::uint64_t rasterizations = 0;

    std::map<std::pair<bool, int>, TTF_Font*> fonts;  // (bold, size); null when the font would not open
    std::unordered_map<std::string, TexturePtr> sprites;  // null when the file would not load
    std::unordered_map<const Text*, CachedText> texts;

    ~Impl() {
        texts.clear();
        sprites.clear();
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (ttf) TTF_Quit();
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void Open(int width, int height) {
        if (width <= 0 || height <= 0) {
            throw std::invalid_argument("A screen of " + std::to_string(width) + " x " + std::to_string(height) +
                                        " pixels cannot be drawn");
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) throw std::runtime_error(std::string("Cannot create the drawing surface: ") + SDL_GetError());
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) throw std::runtime_error(std::string("Cannot create the renderer: ") + SDL_GetError());
        if (TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start the text renderer: ") + TTF_GetError());
        ttf = true;
        EnsureImageLoader();
        Screen::SetSize(width, height);
    }

    TTF_Font* Font(bool bold, int size) {
        size = std::clamp(size, 1, MaxFontSize);
        auto [it, added] = fonts.try_emplace({bold, size}, nullptr);
        if (added) {
            const char* path = bold ? BoldFont : RegularFont;
            it->second = TTF_OpenFont(path, size);
            if (!it->second) Log::Error(std::string("Cannot open the font ") + path + ": " + TTF_GetError());
        }
        return it->second;
    }

    SDL_Texture* Sprite(const std::string& path) {
        auto [it, added] = sprites.try_emplace(path);
        if (added) {
            SDL_Surface* loaded = IMG_Load(path.c_str());
            if (!loaded) {
                Log::Error("Cannot load the sprite " + path + ": " + IMG_GetError());
            } else {
                it->second.reset(SDL_CreateTextureFromSurface(renderer, loaded));
                SDL_FreeSurface(loaded);
                if (it->second) SDL_SetTextureBlendMode(it->second.get(), SDL_BLENDMODE_BLEND);
            }
        }
        return it->second.get();
    }

    const CachedText& TextTexture(const Text& text, int wrapWidth) {
        CachedText& cached = texts[&text];
        // A new text at the address of a destroyed one starts afresh.
        bool stale = cached.owner.Get() != &text || cached.revision != text.Revision() || cached.wrapWidth != wrapWidth;
        if (!stale) return cached;
        cached.owner = Ref<const Text>(&text);
        cached.revision = text.Revision();
        cached.wrapWidth = wrapWidth;
        cached.texture.reset();
        cached.width = cached.height = 0;
        if (text.GetText().empty()) return cached;
        TTF_Font* font = Font(text.Bold(), text.FontSize());
        if (!font) return cached;
        int align = TTF_WRAPPED_ALIGN_LEFT;
        switch (text.Alignment()) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            align = TTF_WRAPPED_ALIGN_CENTER;
            break;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            align = TTF_WRAPPED_ALIGN_RIGHT;
            break;
        default:
            break;
        }
        TTF_SetFontWrappedAlign(font, align);
        ++rasterizations;
        // Drawn white and tinted when shown, so a colour change needs no new rasterisation.
        SDL_Surface* drawn =
            TTF_RenderUTF8_Blended_Wrapped(font, text.GetText().c_str(), SDL_Color{255, 255, 255, 255}, wrapWidth);
        if (!drawn) {
            Log::Warning("Cannot draw the text of " + text.GetNode().Path() + ": " + TTF_GetError());
            return cached;
        }
        cached.texture.reset(SDL_CreateTextureFromSurface(renderer, drawn));
        cached.width = drawn->w;
        cached.height = drawn->h;
        SDL_FreeSurface(drawn);
        if (cached.texture) SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
        return cached;
    }

    // The world rect in the surface's pixels (y down).
    SDL_FRect ToPixels(const Rect& rect) const {
        return {rect.x, static_cast<float>(surface->h) - rect.y - rect.height, rect.width, rect.height};
    }

    void DrawImage(const Image& image, float alpha, const Rect& world) {
        Color color = image.GetColor();
        float shownAlpha = color.a * alpha;
        if (!(shownAlpha > 0.0f)) return;
        SDL_FRect target = ToPixels(world);
        SDL_Texture* texture = image.Sprite().empty() ? nullptr : Sprite(image.Sprite());
        float fill = image.Filled() ? image.FillAmount() : 1.0f;
        if (!(fill > 0.0f)) return;
        target.w *= fill;
        if (texture) {
            int width = 0, height = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
            SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(width * fill))), height};
            SDL_SetTextureColorMod(texture, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b));
            SDL_SetTextureAlphaMod(texture, Color::ToByte(shownAlpha));
            SDL_RenderCopyF(renderer, texture, &source, &target);
        } else {
            Uint8 alphaByte = Color::ToByte(shownAlpha);
            // Opaque fills need no blending, which is most of their cost.
            SDL_SetRenderDrawBlendMode(renderer, alphaByte == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                                   alphaByte);
            SDL_RenderFillRectF(renderer, &target);
        }
    }

    void DrawText(const Text& text, float alpha, const Rect& world) {
        Color color = text.GetColor();
        float shownAlpha = color.a * alpha;
        if (!(shownAlpha > 0.0f)) return;
        // Wrap at the unscaled width, so scaling a text (a punch, a shake) does not rasterise it again.
        Vector2 scale = text.GetNode().WorldScale();
        if (!(scale.x > 0.0f) || !(scale.y > 0.0f)) return;
        int wrapWidth = std::max(1, static_cast<int>(std::lround(world.width / scale.x)));
        const CachedText& cached = TextTexture(text, wrapWidth);
        if (!cached.texture) return;
        SDL_FRect box = ToPixels(world);
        SDL_FRect target{box.x, box.y, cached.width * scale.x, cached.height * scale.y};
        switch (text.Alignment()) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            target.x += (box.w - target.w) * 0.5f;
            break;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            target.x += box.w - target.w;
            break;
        default:
            break;
        }
        switch (text.Alignment()) {
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            target.y += (box.h - target.h) * 0.5f;
            break;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            target.y += box.h - target.h;
            break;
        default:
            break;
        }
        SDL_Texture* texture = cached.texture.get();
        SDL_SetTextureColorMod(texture, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b));
        SDL_SetTextureAlphaMod(texture, Color::ToByte(shownAlpha));
        SDL_RenderCopyF(renderer, texture, nullptr, &target);
    }

    // Drops the textures of destroyed texts.
    void ForgetDestroyedTexts() {
        std::erase_if(texts, [](const auto& item) { return item.second.owner.Get() != item.first; });
    }

    void Present() {
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        if (!shown) {
            Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
            return;
        }
        viewport = Letterbox(shown->w, shown->h, surface->w, surface->h);
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
        SDL_BlitScaled(surface, nullptr, shown, &viewport);
        SDL_UpdateWindowSurface(window);
    }

    // A window pixel as a canvas point.
    Vector2 ToCanvas(int x, int y) const {
        float unitsX = static_cast<float>(surface->w) / static_cast<float>(std::max(1, viewport.w));
        float unitsY = static_cast<float>(surface->h) / static_cast<float>(std::max(1, viewport.h));
        return {(static_cast<float>(x - viewport.x) + 0.5f) * unitsX,
                static_cast<float>(surface->h) - (static_cast<float>(y - viewport.y) + 0.5f) * unitsY};
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->Open(width, height);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int width, int height) {
    // Without a display SDL would fall back to an invisible window; say so instead, before it tries.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (!requested && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        throw std::runtime_error("Cannot open a window: no display");
    }
    auto impl = std::make_unique<Impl>();
    impl->Open(width, height);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("Cannot open a window (no display?): ") + SDL_GetError());
    }
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: no display");
    }
    // Fit the window to the display, keeping the canvas's shape.
    int windowWidth = width, windowHeight = height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        SDL_Rect fitted = Letterbox(std::min(usable.w, width), std::min(usable.h, height), width, height);
        windowWidth = fitted.w;
        windowHeight = fitted.h;
    }
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                    windowHeight, SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + error);
    }
    impl->viewport = Letterbox(windowWidth, windowHeight, width, height);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Run() {
    bool changed = Node::TakeChanged();
    if (!changed && !impl_->dirty) return;
    impl_->dirty = false;
    Draw();
}

void Renderer::Invalidate() { impl_->dirty = true; }

void Renderer::Draw() {
    Impl& impl = *impl_;
    SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl.renderer);
    if (Engine::Exists()) {
        for (const DrawEntry& entry : DrawList::Collect(Engine::Current().Scenes())) {
            Rect world = entry.graphic->GetNode().WorldRect();
            if (!(world.width > 0.0f) || !(world.height > 0.0f)) continue;
            // Off the screen: not drawn, and its text not rasterised until it shows.
            if (world.x >= impl.surface->w || world.y >= impl.surface->h || world.x + world.width <= 0.0f ||
                world.y + world.height <= 0.0f) {
                continue;
            }
            if (auto* image = dynamic_cast<const Image*>(entry.graphic)) {
                impl.DrawImage(*image, entry.alpha, world);
            } else if (auto* text = dynamic_cast<const Text*>(entry.graphic)) {
                impl.DrawText(*text, entry.alpha, world);
            }
        }
    }
    impl.ForgetDestroyedTexts();
    SDL_RenderPresent(impl.renderer);  // runs the queued drawing into the surface
    ++impl.framesDrawn;
    if (impl.window) impl.Present();
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    Run();
    if (IMG_SavePNG(impl_->surface, file.c_str()) != 0) {
        Log::Error("Cannot save the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Pixels Renderer::ReadPixels() {
    Run();
    SDL_Surface* surface = impl_->surface;
    Pixels pixels;
    pixels.width = surface->w;
    pixels.height = surface->h;
    pixels.rgb.resize(static_cast<std::size_t>(surface->w) * surface->h * 3);
    SDL_LockSurface(surface);
    std::size_t at = 0;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            SDL_GetRGB(row[x], surface->format, &pixels.rgb[at], &pixels.rgb[at + 1], &pixels.rgb[at + 2]);
            at += 3;
        }
    }
    SDL_UnlockSurface(surface);
    return pixels;
}

bool Renderer::PollQuit() {
    if (!impl_->window) return false;
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                Input::PointerDown(impl_->ToCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                Input::PointerUp(impl_->ToCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            Input::PointerMove(impl_->ToCanvas(event.motion.x, event.motion.y));
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) Input::KeyDown();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Invalidate();
            }
            break;
        default:
            break;
        }
    }
    return quit;
}

std::uint64_t Renderer::FramesDrawn() const { return impl_->framesDrawn; }

std::uint64_t Renderer::TextRasterizations() const { return impl_->rasterizations; }

}  // namespace engine
