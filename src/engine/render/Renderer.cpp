#include "engine/render/Renderer.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/art/ArtPainter.h"
#include "engine/art/SpriteRaster.h"
#include "engine/input/Letterbox.h"
#include "engine/input/WindowInput.h"
#include "engine/render/PictureTextures.h"
#include "engine/render/SdlPointers.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCopier.h"
#include "engine/ui/DrawList.h"
#include "engine/render/GradientBands.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The window's icon is rasterised this many pixels square.
constexpr int IconSide = 128;

void EnsureImageLoader() {
    static bool ready = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Error(std::string("PNG support: ") + IMG_GetError());
        return true;
    }();
    (void)ready;
}

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("A screen of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels cannot be drawn");
    }
}

// Where a window showing a `width` x `height` canvas opens on a desktop whose usable area is `usable`: as tall
// as that area allows once its frame (`top`, `left`, `bottom`, `right`, 0 when unknown) is taken off, keeping
// the canvas's shape, and centred in it. In the window's own pixels, from the desktop's top-left corner.
SDL_Rect Placed(const SDL_Rect& usable, int top, int left, int bottom, int right, int width, int height) {
    const int roomWidth = usable.w - left - right, roomHeight = usable.h - top - bottom;
    const PixelRect inside = Letterbox::Fit(width, height, roomWidth, roomHeight).Shown();
    return {usable.x + left + inside.x, usable.y + top + inside.y, inside.w, inside.h};
}

}  // namespace

struct Renderer::Impl {
    SDL_Window* window = nullptr;  // null off screen
    SDL_Surface* surface = nullptr;  // off screen: what the canvas is drawn into at a scale of 1
    TexturePtr target;  // off screen at another scale: what it is drawn into instead
    SDL_Renderer* renderer = nullptr;
    int canvasWidth = 0;
    int canvasHeight = 0;
    // The output's pixels to a canvas unit, and where the canvas shows in the output (the window's letterbox;
    // the whole target off screen).
    float scale = 1.0f;
    PixelRect shown{};
    Letterbox view = Letterbox::Fit(1, 1, 1, 1);  // the window's, which its pointer is mapped back through
    bool dirty = true;
    std::uint64_t framesDrawn = 0;

    std::unordered_map<std::string, TexturePtr> sprites;  // null when the file would not load
    std::unique_ptr<TextureCopier> copier;
    std::unique_ptr<TextRasterizer> texts;
    std::unique_ptr<ArtPainter> art;
    std::unique_ptr<PictureTextures> pictures;
    std::vector<CaptureDone> captures;  // asked for this frame

    ~Impl() {
        texts.reset();
        pictures.reset();
        art.reset();
        sprites.clear();
        target.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Takes `made` (null: failed) as the renderer of a `width` x `height` canvas.
    void Start(SDL_Renderer* made, int width, int height) {
        renderer = made;
        if (!renderer) throw std::runtime_error(std::string("Cannot create the renderer: ") + SDL_GetError());
        canvasWidth = width;
        canvasHeight = height;
        shown = {0, 0, width, height};
        view = Letterbox::Fit(width, height, width, height);
        copier = std::make_unique<TextureCopier>(renderer, [this] { return DrawnInto(); });
        texts = std::make_unique<TextRasterizer>(
            renderer, *copier, [this](const std::string& file) { return Sprite(file); },
            [this](const Rect& world) { return ToPixels(world); });
        art = std::make_unique<ArtPainter>(renderer, *copier);
        pictures = std::make_unique<PictureTextures>(renderer, *copier);
        EnsureImageLoader();
        Screen::SetSize(width, height);
    }

    // The surface the renderer draws into now, whose pixels the copier may blend into itself; null while it
    // draws into a texture (off screen at another scale), or when the window's surface is not yet the size
    // the renderer draws at.
    SDL_Surface* DrawnInto() const {
        if (!window) return target ? nullptr : surface;
        SDL_Surface* drawn = SDL_GetWindowSurface(window);
        int width = 0, height = 0;
        if (!drawn || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width != drawn->w ||
            height != drawn->h) {
            return nullptr;
        }
        return drawn;
    }

    // Fits the canvas to the window's present size.
    void Refit() {
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
            Log::Error(std::string("Cannot read the window's size: ") + SDL_GetError());
            return;
        }
        view = Letterbox::Fit(canvasWidth, canvasHeight, width, height);
        scale = view.Scale();
        shown = view.Shown();
        dirty = true;
    }

    // Off screen: draws at `wanted` pixels to a canvas unit from now on, into a target of the canvas's size at
    // that scale.
    void Rescale(float wanted) {
        const int width = std::max(1, static_cast<int>(std::lround(canvasWidth * wanted)));
        const int height = std::max(1, static_cast<int>(std::lround(canvasHeight * wanted)));
        TexturePtr made;
        if (wanted != 1.0f) {
            made.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
            if (!made) {
                throw std::runtime_error("Cannot draw at a scale of " + std::to_string(wanted) + ": " +
                                         SDL_GetError());
            }
        }
        // Switched before the old target goes, which would switch back to the surface.
        SDL_SetRenderTarget(renderer, made.get());
        target = std::move(made);
        scale = wanted;
        shown = {0, 0, width, height};
        dirty = true;
    }

    // The canvas as last drawn, at the output's pixels; null (logged) when it cannot be read.
    SurfacePtr Capture() {
        SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_ARGB8888));
        const SDL_Rect area{shown.x, shown.y, shown.w, shown.h};
        SDL_RenderSetViewport(renderer, &area);
        if (!shot ||
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            Log::Error(std::string("Cannot read what was drawn: ") + SDL_GetError());
            return nullptr;
        }
        return shot;
    }

    // The canvas as last drawn, as RGB; empty when it cannot be read (logged).
    Pixels Read() {
        Pixels pixels;
        SurfacePtr shot = Capture();
        if (!shot) return pixels;
        SDL_Surface* surface = shot.get();
        pixels.width = surface->w;
        pixels.height = surface->h;
        pixels.rgb.resize(static_cast<std::size_t>(surface->w) * surface->h * 3);
        std::size_t at = 0;
        for (int y = 0; y < surface->h; ++y) {
            auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                SDL_GetRGB(row[x], surface->format, &pixels.rgb[at], &pixels.rgb[at + 1], &pixels.rgb[at + 2]);
                at += 3;
            }
        }
        return pixels;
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

    // The world rect in the output's pixels, from the top-left corner of where the canvas shows (y down).
    SDL_FRect ToPixels(const Rect& rect) const {
        return {rect.x * scale, (static_cast<float>(canvasHeight) - rect.y - rect.height) * scale, rect.width * scale,
                rect.height * scale};
    }

    // Whether `entry`, drawn first, covers every pixel of the output with an opaque colour (a screen's
    // background), so that clearing the output first would change nothing.
    bool PaintsEverything(const DrawEntry& entry) const {
        const auto* image = dynamic_cast<const Image*>(entry.graphic);
        if (!image || !image->Sprite().empty() || !image->ArtFile().empty() || image->Picture() || entry.clip ||
            GradientBands::Of(*image) ||
            (image->Filled() && image->FillAmount() < 1.0f) ||
            Color::ToByte(image->GetColor().a * entry.alpha) != 255) {
            return false;
        }
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || shown.x != 0 || shown.y != 0 ||
            shown.w != width || shown.h != height) {
            return false;  // bars beside the canvas
        }
        // Cut to whole pixels toward zero, as the renderer fills it.
        const SDL_FRect fill = ToPixels(image->GetNode().WorldRect());
        const int left = static_cast<int>(fill.x), top = static_cast<int>(fill.y);
        return left <= 0 && top <= 0 && left + static_cast<int>(fill.w) >= width &&
               top + static_cast<int>(fill.h) >= height;
    }

    void DrawImage(const Image& image, float alpha, const Rect& world) {
        Color color = image.GetColor();
        float shownAlpha = color.a * alpha;
        if (!(shownAlpha > 0.0f)) return;
        SDL_FRect target = ToPixels(world);
        if (image.Picture()) {
            pictures->Draw(image.Picture(), color, Color::ToByte(shownAlpha), target);
            return;
        }
        if (!image.Sprite().empty() || !image.ArtFile().empty()) {
            // Rasterised at the rect's size before the node's scale, as texts are: a punch rasterises nothing.
            Vector2 nodeScale = image.GetNode().WorldScale();
            art->Draw(image, shownAlpha, target, {world.width / nodeScale.x, world.height / nodeScale.y}, scale);
            return;
        }
        float fill = image.Filled() ? image.FillAmount() : 1.0f;
        if (!(fill > 0.0f)) return;
        target.w *= fill;
        if (const Gradient* gradient = GradientBands::Of(image)) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            GradientBands::ForEach(*gradient, target, [&](const SDL_FRect& rows, const Color& band) {
                const Color shownColor = GradientBands::Multiply(color, band);
                SDL_SetRenderDrawColor(renderer, Color::ToByte(shownColor.r), Color::ToByte(shownColor.g),
                                       Color::ToByte(shownColor.b), Color::ToByte(shownColor.a * alpha));
                SDL_RenderFillRectF(renderer, &rows);
            });
            return;
        }
        Uint8 alphaByte = Color::ToByte(shownAlpha);
        // Opaque fills need no blending, which is most of their cost.
        SDL_SetRenderDrawBlendMode(renderer, alphaByte == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                               alphaByte);
        SDL_RenderFillRectF(renderer, &target);
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    CheckSize(width, height);
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) throw std::runtime_error(std::string("Cannot create the drawing surface: ") + SDL_GetError());
    SDL_SetSurfaceBlendMode(impl->surface, SDL_BLENDMODE_NONE);
    impl->Start(SDL_CreateSoftwareRenderer(impl->surface), width, height);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int width, int height) {
    CheckSize(width, height);
    // Without a display SDL would fall back to an invisible window; say so instead, before it tries.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (!requested && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        throw std::runtime_error("Cannot open a window: no display");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("Cannot open a window (no display?): ") + SDL_GetError());
    }
    auto impl = std::make_unique<Impl>();
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: no display");
    }
    // As tall as the desktop's usable area, keeping the canvas's shape; once the window is up its frame is
    // known (where the desktop tells), and the window is fitted again inside it.
    SDL_Rect usable{};
    const bool desktop = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    const SDL_Rect first = desktop ? Placed(usable, 0, 0, 0, 0, width, height)
                                   : SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    impl->window = SDL_CreateWindow(title.c_str(), first.x, first.y, first.w, first.h, SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + error);
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (desktop && SDL_GetWindowBordersSize(impl->window, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        const SDL_Rect framed = Placed(usable, top, left, bottom, right, width, height);
        SDL_SetWindowSize(impl->window, framed.w, framed.h);
        SDL_SetWindowPosition(impl->window, framed.x, framed.y);
    }
    impl->Start(SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE), width, height);
    impl->Refit();
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::SetWindowIcon(std::string_view sprite) {
    if (!impl_->window) return;
    SurfacePtr icon(SpriteRaster::Rasterize(sprite, IconSide, IconSide));
    if (icon) SDL_SetWindowIcon(impl_->window, icon.get());
}

void Renderer::Run() {
    Refresh();
    if (impl_->captures.empty()) return;
    // Asked for by what `done` runs: the next frame's.
    std::vector<CaptureDone> asked = std::move(impl_->captures);
    impl_->captures.clear();
    auto picture = std::make_shared<const Pixels>(impl_->Read());
    for (CaptureDone& done : asked) done(picture);
}

void Renderer::Refresh() {
    bool changed = Node::TakeChanged();
    if (!changed && !impl_->dirty) return;
    impl_->dirty = false;
    Draw();
}

void Renderer::CaptureScreen(CaptureDone done) {
    auto* renderer = Engine::Exists() ? dynamic_cast<Renderer*>(Engine::Current().RenderStage()) : nullptr;
    if (renderer) {
        renderer->impl_->captures.push_back(std::move(done));
        return;
    }
    Log::Warning("No renderer draws the screen: the capture is an empty picture");
    Dispatcher::Post([done = std::move(done)] { done(std::make_shared<const Pixels>()); });
}

void Renderer::Invalidate() { impl_->dirty = true; }

void Renderer::Draw() {
    Impl& impl = *impl_;
    impl.art->NextFrame();
    const std::vector<DrawEntry> entries =
        Engine::Exists() ? DrawList::Collect(Engine::Current().Scenes()) : std::vector<DrawEntry>{};
    // Black under the canvas and in the bars beside it, unless what is drawn first paints every pixel anyway;
    // the canvas is drawn where it shows, clipped to it.
    if (entries.empty() || !impl.PaintsEverything(entries.front())) {
        SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(impl.renderer);
    }
    const SDL_Rect shown{impl.shown.x, impl.shown.y, impl.shown.w, impl.shown.h};
    SDL_RenderSetViewport(impl.renderer, &shown);
    if (Engine::Exists()) {
        std::optional<Rect> clipped;  // the masks' rect the renderer clips to now
        for (const DrawEntry& entry : entries) {
            Rect world = entry.graphic->GetNode().WorldRect();
            // Off the screen or masked away: not drawn, and its text not rasterised until it shows.
            Rect visible = entry.clip ? world.Intersect(*entry.clip) : world;
            if (!(visible.width > 0.0f) || !(visible.height > 0.0f)) continue;
            if (visible.x >= impl.canvasWidth || visible.y >= impl.canvasHeight || visible.x + visible.width <= 0.0f ||
                visible.y + visible.height <= 0.0f) {
                continue;
            }
            if (entry.clip != clipped) {
                clipped = entry.clip;
                SDL_Rect box{};
                if (clipped) {
                    SDL_FRect pixels = impl.ToPixels(*clipped);
                    int left = static_cast<int>(std::lround(pixels.x)), top = static_cast<int>(std::lround(pixels.y));
                    box = {left, top, static_cast<int>(std::lround(pixels.x + pixels.w)) - left,
                           static_cast<int>(std::lround(pixels.y + pixels.h)) - top};
                }
                SDL_RenderSetClipRect(impl.renderer, clipped ? &box : nullptr);
            }
            if (auto* image = dynamic_cast<const Image*>(entry.graphic)) {
                impl.DrawImage(*image, entry.alpha, world);
            } else if (auto* text = dynamic_cast<Text*>(entry.graphic)) {
                impl.texts->Draw(*text, entry.alpha, world, impl.scale);
            }
        }
        SDL_RenderSetClipRect(impl.renderer, nullptr);
    }
    impl.texts->ForgetDestroyed();
    impl.pictures->ForgetDropped();
    SDL_RenderPresent(impl.renderer);  // runs the queued drawing, and shows it in the window
    ++impl.framesDrawn;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    Refresh();
    SurfacePtr shot = impl_->Capture();
    if (!shot) return false;
    if (IMG_SavePNG(shot.get(), file.c_str()) != 0) {
        Log::Error("Cannot save the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Pixels Renderer::ReadPixels() {
    Refresh();
    return impl_->Read();
}

bool Renderer::PollQuit() {
    if (!impl_->window) return false;
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->Refit();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Invalidate();
        } else {
            WindowInput::Deliver(event, impl_->view);
        }
    }
    return quit;
}

std::uint64_t Renderer::FramesDrawn() const { return impl_->framesDrawn; }

std::uint64_t Renderer::ArtRasterizations() const { return impl_->art->Rasterizations(); }

std::size_t Renderer::ArtTextureBytes() const { return impl_->art->TextureBytes(); }

std::size_t Renderer::PicturesKept() const { return impl_->pictures->Count(); }

float Renderer::PixelScale() const { return impl_->scale; }

void Renderer::SetPixelScale(float scale) {
    if (impl_->window) throw std::logic_error("A window draws at the scale its size gives");
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        throw std::invalid_argument("A pixel scale of " + std::to_string(scale) + " cannot be drawn");
    }
    if (impl_->scale != scale) impl_->Rescale(scale);
}

std::uint64_t Renderer::TextRasterizations() const { return impl_->texts->Rasterizations(); }

}  // namespace engine
