#include "engine/render/Renderer.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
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

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An inline picture of a text, placed in the text's block (pixels, y down from its top-left corner).
struct InlineSprite {
    std::string file;  // empty: a placeholder square in the text's colour
    SDL_Rect box{};
};

struct CachedText {
    Ref<const Text> owner;
    std::uint64_t revision = 0;
    int wrapWidth = 0;
    std::uint64_t atlasRevision = 0;
    // Characters in the text's own colour, drawn white and tinted when shown (so a colour change needs no new
    // rasterisation), and characters in colours of their own; either is null when it holds nothing.
    TexturePtr tinted;
    TexturePtr fixed;
    std::vector<InlineSprite> sprites;
    int width = 0;
    int height = 0;
};

// A piece of a laid-out line: characters of one run, or a run's picture.
struct Piece {
    const TextRun* run = nullptr;
    std::string text;
    int x = 0;
    int width = 0;
    bool blank = false;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // without trailing blanks
};

std::size_t CodePointLength(const std::string& text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// Breaks a text's runs into lines no wider than `wrapWidth`: at line breaks, before a word that would not fit,
// and inside a word wider than a line. Blanks that a wrap puts at the start of a line are dropped.
class LineBreaker {
public:
    LineBreaker(int wrapWidth, std::function<TTF_Font*(const TextRun&)> font,
                std::function<int(const TextRun&)> spriteWidth)
        : wrapWidth_(wrapWidth), font_(std::move(font)), spriteWidth_(std::move(spriteWidth)) {
        lines_.emplace_back();
    }

    std::vector<Line> Break(const std::vector<TextRun>& runs) {
        for (const TextRun& run : runs) {
            switch (run.kind) {
            case TextRun::Kind::LineBreak:
                FlushWord();
                NewLine(false);
                break;
            case TextRun::Kind::Sprite:
                FlushWord();
                word_.push_back({&run, {}, 0, spriteWidth_(run), false});
                FlushWord();
                break;
            case TextRun::Kind::Characters:
                Characters(run);
                break;
            }
        }
        FlushWord();
        for (Line& line : lines_) {
            line.width = 0;
            for (const Piece& piece : line.pieces) {
                if (!piece.blank) line.width = piece.x + piece.width;
            }
        }
        return std::move(lines_);
    }

private:
    int Measure(const TextRun& run, const std::string& text) const {
        int width = 0;
        TTF_SizeUTF8(font_(run), text.c_str(), &width, nullptr);
        return width;
    }

    void Characters(const TextRun& run) {
        const std::string& text = run.text;
        std::size_t at = 0;
        while (at < text.size()) {
            bool blank = text[at] == ' ';
            std::size_t end = at;
            while (end < text.size() && (text[end] == ' ') == blank) ++end;
            std::string part = text.substr(at, end - at);
            if (blank) {
                FlushWord();
                if (!(x_ == 0 && wrapped_)) Place({&run, part, 0, Measure(run, part), true});
            } else {
                word_.push_back({&run, part, 0, Measure(run, part), false});
            }
            at = end;
        }
    }

    // Places the word gathered so far (its parts may come from runs of different styles).
    void FlushWord() {
        if (word_.empty()) return;
        int width = 0;
        for (const Piece& part : word_) width += part.width;
        if (x_ > 0 && x_ + width > wrapWidth_) NewLine(true);
        if (width <= wrapWidth_ - x_) {
            for (Piece& part : word_) Place(std::move(part));
        } else {
            for (Piece& part : word_) Split(std::move(part));
        }
        word_.clear();
    }

    // A part of a word too wide for a line, broken between characters.
    void Split(Piece part) {
        if (!part.run || part.text.empty()) {  // a picture cannot be broken
            if (x_ > 0 && x_ + part.width > wrapWidth_) NewLine(true);
            Place(std::move(part));
            return;
        }
        std::string rest = std::move(part.text);
        while (!rest.empty()) {
            int extent = 0, count = 0;
            TTF_MeasureUTF8(font_(*part.run), rest.c_str(), std::max(0, wrapWidth_ - x_), &extent, &count);
            if (count <= 0) {
                if (x_ > 0) {
                    NewLine(true);
                    continue;
                }
                count = 1;  // a character wider than a whole line stands alone
            }
            std::size_t bytes = 0;
            for (int i = 0; i < count && bytes < rest.size(); ++i) bytes += CodePointLength(rest, bytes);
            std::string head = rest.substr(0, bytes);
            rest.erase(0, bytes);
            Place({part.run, head, 0, Measure(*part.run, head), false});
            if (!rest.empty()) NewLine(true);
        }
    }

    void Place(Piece piece) {
        piece.x = x_;
        x_ += piece.width;
        lines_.back().pieces.push_back(std::move(piece));
    }

    void NewLine(bool wrapped) {
        lines_.emplace_back();
        x_ = 0;
        wrapped_ = wrapped;
    }

    int wrapWidth_;
    std::function<TTF_Font*(const TextRun&)> font_;
    std::function<int(const TextRun&)> spriteWidth_;
    std::vector<Line> lines_;
    std::vector<Piece> word_;
    int x_ = 0;
    bool wrapped_ = false;
};

// The part of `room` left of a line, by the alignment's column.
int AlignmentShare(TextAlignment alignment, int room) {
    switch (alignment) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
        return room / 2;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return room;
    default:
        return 0;
    }
}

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

    TTF_Font* FontOf(const Text& text, const TextRun& run) {
        TTF_Font* font = Font(text.Bold() || run.bold, text.FontSize());
        return font ? font : Font(text.Bold(), text.FontSize());
    }

    // The drawn width of an inline picture `height` tall: a picture keeps its shape, a placeholder is square.
    int SpriteWidth(const std::string& file, int height) {
        SDL_Texture* texture = file.empty() ? nullptr : Sprite(file);
        int width = 0, pictureHeight = 0;
        if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &pictureHeight) != 0) return height;
        if (pictureHeight <= 0) return height;
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * width / pictureHeight)));
    }

    // A layer of a text's block, made on first use; null (logged) when it cannot be made.
    SDL_Surface* Layer(SurfacePtr& layer, const Text& text, int width, int height) {
        if (!layer) {
            layer.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!layer) Log::Warning("Cannot draw the text of " + text.GetNode().Path() + ": " + SDL_GetError());
        }
        return layer.get();
    }

    TexturePtr ToTexture(const SurfacePtr& layer) {
        if (!layer) return nullptr;
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer, layer.get()));
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        return texture;
    }

    const CachedText& TextTexture(Text& text, int wrapWidth) {
        CachedText& cached = texts[&text];
        // A new text at the address of a destroyed one starts afresh.
        bool stale = cached.owner.Get() != &text || cached.revision != text.Revision() ||
                     cached.wrapWidth != wrapWidth || cached.atlasRevision != SpriteAtlas::Revision();
        if (!stale) return cached;
        cached = CachedText{};
        cached.owner = Ref<const Text>(&text);
        cached.revision = text.Revision();
        cached.wrapWidth = wrapWidth;
        cached.atlasRevision = SpriteAtlas::Revision();
        if (text.Runs().empty()) return cached;
        TTF_Font* font = Font(text.Bold(), text.FontSize());
        if (!font) return cached;
        ++rasterizations;
        const int lineSkip = TTF_FontLineSkip(font);
        const int pictureHeight = TTF_FontHeight(font);
        auto fontOf = [&](const TextRun& run) { return FontOf(text, run); };
        auto spriteWidth = [&](const TextRun& run) {
            return SpriteWidth(SpriteAtlas::Find(run.atlas, run.spriteIndex), pictureHeight);
        };
        LineBreaker breaker(wrapWidth, fontOf, spriteWidth);
        std::vector<Line> lines = breaker.Break(text.Runs());
        for (const Line& line : lines) cached.width = std::max(cached.width, line.width);
        cached.height = static_cast<int>(lines.size()) * lineSkip;

        TextLayout layout;
        layout.revision = text.Revision();
        layout.size = {static_cast<float>(cached.width), static_cast<float>(cached.height)};
        SurfacePtr tinted, fixed;
        for (std::size_t number = 0; number < lines.size(); ++number) {
            const Line& line = lines[number];
            const int offset = AlignmentShare(text.Alignment(), cached.width - line.width);
            const int top = static_cast<int>(number) * lineSkip;
            for (const Piece& piece : line.pieces) {
                if (piece.run->link < 0) continue;
                Rect box{static_cast<float>(offset + piece.x), static_cast<float>(cached.height - top - lineSkip),
                         static_cast<float>(piece.width), static_cast<float>(lineSkip)};
                layout.linkBoxes.push_back({piece.run->link, box});
            }
            // Neighbouring pieces of one look are drawn with one call.
            for (std::size_t first = 0; first < line.pieces.size();) {
                const Piece& start = line.pieces[first];
                const TextRun& run = *start.run;
                if (run.kind == TextRun::Kind::Sprite) {
                    cached.sprites.push_back({SpriteAtlas::Find(run.atlas, run.spriteIndex),
                                              {offset + start.x, top + (lineSkip - pictureHeight) / 2, start.width,
                                               pictureHeight}});
                    ++first;
                    continue;
                }
                auto lookOf = [&](const TextRun& of) {
                    std::optional<Color> color = of.link >= 0 ? text.LinkColor(of.link) : std::nullopt;
                    return std::pair(FontOf(text, of), color ? color : of.color);
                };
                const auto look = lookOf(run);
                std::string joined;
                bool visible = false;
                std::size_t end = first;
                for (; end < line.pieces.size(); ++end) {
                    const Piece& next = line.pieces[end];
                    if (next.run->kind != TextRun::Kind::Characters || lookOf(*next.run) != look) break;
                    joined += next.text;
                    visible = visible || !next.blank;
                }
                first = end;
                if (!visible || cached.width <= 0) continue;
                const auto& [runFont, color] = look;
                SDL_Color shown{255, 255, 255, 255};
                if (color) {
                    shown = {Color::ToByte(color->r), Color::ToByte(color->g), Color::ToByte(color->b),
                             Color::ToByte(color->a)};
                }
                SurfacePtr drawn(TTF_RenderUTF8_Blended(runFont, joined.c_str(), shown));
                SDL_Surface* layer = Layer(color ? fixed : tinted, text, cached.width, cached.height);
                if (!drawn) {
                    Log::Warning("Cannot draw the text of " + text.GetNode().Path() + ": " + TTF_GetError());
                    continue;
                }
                if (!layer) continue;
                // Pieces do not overlap: each is copied as it is, transparent edges and all.
                SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE);
                SDL_Rect at{offset + start.x, top, drawn->w, drawn->h};
                SDL_BlitSurface(drawn.get(), nullptr, layer, &at);
            }
        }
        cached.tinted = ToTexture(tinted);
        cached.fixed = ToTexture(fixed);
        text.SetLayout(std::move(layout));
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

    void DrawText(Text& text, float alpha, const Rect& world) {
        Color color = text.GetColor();
        float shownAlpha = color.a * alpha;
        if (!(shownAlpha > 0.0f)) return;
        // Wrap at the unscaled width, so scaling a text (a punch, a shake) does not rasterise it again.
        Vector2 scale = text.GetNode().WorldScale();
        if (!(scale.x > 0.0f) || !(scale.y > 0.0f)) return;
        int wrapWidth = std::max(1, static_cast<int>(std::lround(world.width / scale.x)));
        const CachedText& cached = TextTexture(text, wrapWidth);
        if (!cached.tinted && !cached.fixed && cached.sprites.empty()) return;
        SDL_FRect target = ToPixels(text.Place(world, {cached.width * scale.x, cached.height * scale.y}));
        const Uint8 alphaByte = Color::ToByte(shownAlpha);
        const Uint8 r = Color::ToByte(color.r), g = Color::ToByte(color.g), b = Color::ToByte(color.b);
        if (SDL_Texture* tinted = cached.tinted.get()) {
            SDL_SetTextureColorMod(tinted, r, g, b);
            SDL_SetTextureAlphaMod(tinted, alphaByte);
            SDL_RenderCopyF(renderer, tinted, nullptr, &target);
        }
        if (SDL_Texture* fixed = cached.fixed.get()) {
            SDL_SetTextureColorMod(fixed, 255, 255, 255);
            SDL_SetTextureAlphaMod(fixed, alphaByte);
            SDL_RenderCopyF(renderer, fixed, nullptr, &target);
        }
        for (const InlineSprite& sprite : cached.sprites) {
            SDL_FRect box{target.x + sprite.box.x * scale.x, target.y + sprite.box.y * scale.y, sprite.box.w * scale.x,
                          sprite.box.h * scale.y};
            if (SDL_Texture* picture = sprite.file.empty() ? nullptr : Sprite(sprite.file)) {
                SDL_SetTextureColorMod(picture, 255, 255, 255);
                SDL_SetTextureAlphaMod(picture, alphaByte);
                SDL_RenderCopyF(renderer, picture, nullptr, &box);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, r, g, b, alphaByte);
                SDL_RenderFillRectF(renderer, &box);
            }
        }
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
            } else if (auto* text = dynamic_cast<Text*>(entry.graphic)) {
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
        case SDL_TEXTINPUT:
            Input::TypeText(event.text.text);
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
