/*
 * Supplies the game's look: a Theme starts with built-in defaults, and Load lays the values of a
 * JSON file over them. The palette is read first, because the sections after it may name its
 * colours. A section is a list of keys paired with pointers to fields, and Values reads a key
 * through the overload that fits the field's type. A bad or missing value is logged and leaves its
 * default, while a fault in the shape of a section is not caught here and ends the load.
 */
#include "scenes/common/Theme.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "core/data/DataFile.h"
#include "core/data/DataReader.h"
#include "engine/Log.h"

namespace vellora {

namespace {

// The colours the default theme is drawn in, by the names the theme and the sprite table use.
const engine::Palette& DefaultPalette() {
    static const engine::Palette palette = [] {
        const std::pair<const char*, const char*> codes[] = {
            {"ink", "#2a1f3d"},          {"paper", "#f7f0ff"},         {"paperDark", "#eadffa"},
            {"surface", "#ffffff"},      {"surfaceAlt", "#f1eafb"},    {"surfaceShade", "#d9cdee"},
            {"primary", "#ff5c8a"},      {"primaryDark", "#d93d6e"},   {"secondary", "#8b6cf0"},
            {"secondaryDark", "#6a4bcf"}, {"accent", "#ffc93c"},       {"accentDark", "#eba21a"},
            {"danger", "#ee3c3c"},       {"dangerDark", "#b9282f"},    {"success", "#42b44d"},
            {"successDark", "#2f8a3a"},  {"warning", "#ff6b00"},       {"warningDark", "#c85300"},
            {"info", "#3fb3f5"},         {"infoDark", "#1f88c9"},      {"disabled", "#c8c0d6"},
            {"disabledDark", "#a097b2"}, {"textPrimary", "#2a1f3d"},   {"textSecondary", "#6e6386"},
            {"textOnPrimary", "#ffffff"}, {"overlay", "#1a102999"},
        };
        engine::Palette colors;
        // Every code in the table must parse, since the result is dereferenced at once.
        for (const auto& [name, code] : codes) colors[name] = *engine::ColorCode::Parse(code);
        return colors;
    }();
    return palette;
}

// The name must stand in the table above: the found entry is used directly, with no fallback for
// an unknown name.
engine::Color Named(std::string_view name) { return DefaultPalette().find(name)->second; }

std::string Shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// A field of the theme a value is read into: a font size, a size in canvas units, a sprite's name or a colour.
using Field = std::variant<int*, float*, std::string*, engine::Color*>;
// Ties a key of the file to the field it fills. The pointer is borrowed, so the Theme it points
// into must outlive the reading.
struct Entry {
    const char* key;
    Field field;
};

// Reads the values of one section of the theme into the fields that hold their defaults: a value that is
// missing or of the wrong kind is logged and the default kept.
class Values {
public:
    Values(DataReader& reader, const engine::Palette& palette) : reader_(reader), palette_(palette) {}

    // The pointer type held by the variant chooses the overload: an int* goes to the font size
    // reading, a Color* to the colour reading. A new kind of field needs both an alternative in
    // Field and an overload here.
    void Read(const Entry& entry) {
        std::visit([&](auto* field) { Read(entry.key, *field); }, entry.field);
    }
    // A font size.
    void Read(std::string_view key, int& field) {
        // The default is turned into text before the read, while the field still holds it, for use
        // in the warning.
        Keep(std::to_string(field), [&] { field = reader_.Int(key, 1, 400); });
    }
    // A size in canvas units.
    void Read(std::string_view key, float& field) {
        Keep(Shown(field), [&] { field = reader_.Float(key, 0.0f, 4096.0f); });
    }
    // A sprite's name.
    void Read(std::string_view key, std::string& field) {
        Keep("\"" + field + "\"", [&] {
            std::string name = reader_.String(key);
            if (name.empty()) reader_.Fail(key, "a sprite's name is empty");
            field = std::move(name);
        });
    }
    // Accepts a colour code or a palette name. With "text": "primary" in a section, Resolve looks
    // the name up in the palette as the file has left it, so a file that redefines primary changes
    // this colour too.
    void Read(std::string_view key, engine::Color& field) {
        Keep(engine::ColorCode::Format(field), [&] {
            const std::string text = reader_.String(key);
            const auto color = engine::ColorCode::Resolve(text, palette_);
            if (!color) reader_.Fail(key, "\"" + text + "\" is neither #rrggbb, #rrggbbaa nor a palette name");
            field = *color;
        });
    }

private:
    // Runs one read and turns a DataError into a warning that names the default in use. The reads
    // assign their field last, after the value has been checked, so a failed one leaves the
    // default whole. Exceptions of other types pass through.
    void Keep(const std::string& fallback, const std::function<void()>& read) {
        try {
            read();
        } catch (const DataError& fault) {
            engine::Log::Warning(std::string(fault.what()) + "; the theme's default " + fallback + " is used");
        }
    }

    DataReader& reader_;
    const engine::Palette& palette_;
};

// Reads the section `key` into `entries`; a missing section keeps all its defaults (logged), one that is no
// object, or that holds a key the theme does not know, is a malformed theme.
void Section(DataReader& reader, std::string_view key, const engine::Palette& palette,
             std::initializer_list<Entry> entries) {
    if (!reader.Has(key)) {
        engine::Log::Warning(reader.File() + ": " + std::string(key) + ": missing; the theme's defaults are used");
        return;
    }
    // Object is called outside Keep, so a DataError about the section itself is not caught here,
    // whereas one about a single value ends in a warning.
    reader.Object(key, [&](DataReader& section) {
        Values values(section, palette);
        for (const Entry& entry : entries) values.Read(entry);
    });
}

// Lays the file's colours over the defaults already in the palette: a listed name is replaced or
// added, an unlisted one keeps its colour.
void ReadPalette(DataReader& root, engine::Palette& palette) {
    if (!root.Has("palette")) {
        engine::Log::Warning(root.File() + ": palette: missing; the theme's default colours are used");
        return;
    }
    root.Object("palette", [&palette](DataReader& colors) {
        // Walks the names found in the file instead of a fixed list, so a theme may add colours of
        // its own for later sections to name.
        for (const auto& [name, value] : colors.Value().items()) {
            try {
                const std::string text = colors.String(name);
                // Parse and not Resolve: a palette entry must be a code, so no entry depends on
                // another or on their order.
                const auto color = engine::ColorCode::Parse(text);
                if (!color) colors.Fail(name, "\"" + text + "\" is neither #rrggbb nor #rrggbbaa");
                palette[name] = *color;
            } catch (const DataError& fault) {
                engine::Log::Warning(std::string(fault.what()) + "; the theme's default colour of that name is used, where it has one");
            }
        }
    });
}

void ReadButtons(DataReader& root, const engine::Palette& palette, std::array<Theme::Button, 4>& buttons) {
    // In the order of ButtonKind, since ButtonStyle uses the enum's value as an index into the
    // same array: ButtonKind::Danger is 2, and buttons[2] is filled from "danger".
    constexpr const char* kinds[] = {"primary", "secondary", "danger", "disabled"};
    if (!root.Has("buttons")) {
        engine::Log::Warning(root.File() + ": buttons: missing; the theme's defaults are used");
        return;
    }
    root.Object("buttons", [&](DataReader& section) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Theme::Button& button = buttons[i];
            Section(section, kinds[i], palette,
                    {{"sprite", &button.sprite}, {"text", &button.text}, {"height", &button.height},
                     {"depth", &button.depth}});
        }
    });
}

}  // namespace

// Sets the colours and button sprites that have no initial value in the structs. They are resolved
// against the default palette and stored as plain colours, so a file that redefines "success" but
// gives no successColor for the toast keeps the default #42b44d there.
Theme::Theme() : palette(DefaultPalette()) {
    // Sprite and label colour only; height and depth keep the struct's initial 56 and 8.
    buttons = {
        Button{"ButtonPrimary", Named("textOnPrimary")},
        Button{"ButtonSecondary", Named("textOnPrimary")},
        Button{"ButtonDanger", Named("textOnPrimary")},
        Button{"ButtonDisabled", Named("textSecondary")},
    };
    panel.background = Named("paper");
    panel.textColor = Named("textSecondary");
    header.titleColor = Named("textOnPrimary");
    card.titleColor = Named("textPrimary");
    card.textColor = Named("textSecondary");
    bar.labelColor = Named("textSecondary");
    bar.selectedLabelColor = Named("textPrimary");
    toast.headerColor = Named("textPrimary");
    toast.bodyColor = Named("textSecondary");
    toast.successColor = Named("success");
    toast.warningColor = Named("warning");
    toast.errorColor = Named("danger");
    popup.overlay = Named("overlay");
    popup.titleColor = Named("textPrimary");
    popup.messageColor = Named("textSecondary");
    dialog.textColor = Named("textPrimary");
    welcome.titleColor = Named("textOnPrimary");
    welcome.textColor = Named("paperDark");
}

int Theme::FontSize(TextStyle style) const {
    switch (style) {
        case TextStyle::Title: return fonts.title;
        case TextStyle::Heading: return fonts.heading;
        case TextStyle::Body: return fonts.body;
        case TextStyle::Caption: return fonts.caption;
        case TextStyle::Number: return fonts.number;
        case TextStyle::Button: return fonts.button;
    }
    // Reached only by a value outside the enum, as each TextStyle has its case above.
    return fonts.body;
}

Theme Theme::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        Theme theme;
        // Has to come before the sections, which resolve colour names against this palette.
        ReadPalette(root, theme.palette);
        const engine::Palette& colors = theme.palette;
        Fonts& f = theme.fonts;
        // Keys are paired with fields by hand: a field left out of its list keeps its default, and
        // its key in the file counts as unknown.
        Section(root, "fonts", colors,
                {{"title", &f.title}, {"heading", &f.heading}, {"body", &f.body}, {"caption", &f.caption},
                 {"number", &f.number}, {"button", &f.button}});
        Spacing& g = theme.spacing;
        Section(root, "spacing", colors, {{"small", &g.small}, {"medium", &g.medium}, {"large", &g.large}});
        ReadButtons(root, colors, theme.buttons);
        Panel& p = theme.panel;
        Section(root, "panel", colors,
                {{"background", &p.background}, {"textColor", &p.textColor}, {"emptySprite", &p.emptySprite},
                 {"emptySize", &p.emptySize}, {"padding", &p.padding}});
        Header& h = theme.header;
        Section(root, "header", colors,
                {{"sprite", &h.sprite}, {"height", &h.height}, {"titleColor", &h.titleColor},
                 {"backSprite", &h.backSprite}, {"backIcon", &h.backIcon}, {"backSize", &h.backSize},
                 {"padding", &h.padding}, {"depth", &h.depth}});
        Card& c = theme.card;
        Section(root, "card", colors,
                {{"sprite", &c.sprite}, {"titleColor", &c.titleColor}, {"textColor", &c.textColor},
                 {"padding", &c.padding}, {"iconSize", &c.iconSize}});
        Bar& b = theme.bar;
        Section(root, "bar", colors,
                {{"sprite", &b.sprite}, {"height", &b.height}, {"iconSize", &b.iconSize},
                 {"labelColor", &b.labelColor}, {"selectedSprite", &b.selectedSprite},
                 {"selectedLabelColor", &b.selectedLabelColor}, {"padding", &b.padding}});
        Toast& t = theme.toast;
        Section(root, "toast", colors,
                {{"sprite", &t.sprite}, {"width", &t.width}, {"minHeight", &t.minHeight},
                 {"maxBodyHeight", &t.maxBodyHeight}, {"iconSize", &t.iconSize}, {"headerColor", &t.headerColor},
                 {"bodyColor", &t.bodyColor}, {"successColor", &t.successColor},
                 {"warningColor", &t.warningColor}, {"errorColor", &t.errorColor},
                 {"successSprite", &t.successSprite}, {"warningSprite", &t.warningSprite},
                 {"errorSprite", &t.errorSprite}, {"stripeWidth", &t.stripeWidth}, {"padding", &t.padding}});
        Popup& o = theme.popup;
        Section(root, "popup", colors,
                {{"sprite", &o.sprite}, {"overlay", &o.overlay}, {"width", &o.width},
                 {"titleColor", &o.titleColor}, {"messageColor", &o.messageColor},
                 {"maxBodyHeight", &o.maxBodyHeight}, {"artSize", &o.artSize}, {"pictureSize", &o.pictureSize},
                 {"pictureFrameSprite", &o.pictureFrameSprite}, {"closeSprite", &o.closeSprite},
                 {"closeIcon", &o.closeIcon}, {"closeSize", &o.closeSize}, {"padding", &o.padding}});
        Dialog& d = theme.dialog;
        Section(root, "dialog", colors,
                {{"sprite", &d.sprite}, {"bandHeight", &d.bandHeight}, {"textColor", &d.textColor},
                 {"padding", &d.padding}});
        Slider& l = theme.slider;
        Section(root, "slider", colors,
                {{"trackSprite", &l.trackSprite}, {"fillSprite", &l.fillSprite}, {"handleSprite", &l.handleSprite},
                 {"height", &l.height}, {"handleSize", &l.handleSize}});
        // switch is a C++ keyword, so the member has another name than the file's section.
        Switch& w = theme.switches;
        Section(root, "switch", colors,
                {{"trackSprite", &w.trackSprite}, {"knobSprite", &w.knobSprite}, {"width", &w.width},
                 {"height", &w.height}, {"knobSize", &w.knobSize}});
        Welcome& e = theme.welcome;
        Section(root, "welcome", colors,
                {{"background", &e.background}, {"titleColor", &e.titleColor}, {"titleSize", &e.titleSize},
                 {"textColor", &e.textColor}});
        return theme;
    });
}

}  // namespace vellora
