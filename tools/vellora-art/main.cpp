// vellora-art: draws every picture of the art folder into one contact sheet, at two sizes with its name under
// it, so all the art can be reviewed at a glance. Off screen: no display needed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/art/SvgSource.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Printed to standard error with exit code 2 when the arguments don't fit; a failure during the
// work itself goes through Fail and exits with 1.
constexpr const char* Usage =
    "usage: vellora-art sheet OUT.png [--art-dir DIR]   draw every SVG under DIR (default data/art) into OUT.png\n";

constexpr int Columns = 6;
constexpr float Small = 32.0f, Large = 96.0f;
constexpr float Padding = 12.0f, LabelHeight = 34.0f;
// Gap, small picture, gap, large picture, gap: 36 + 32 + 96 = 164 wide. The height stacks label
// and large picture the same way: 36 + 96 + 34 = 166. Both are whole numbers, so the casts to int
// in Sheet lose nothing.
constexpr float CellWidth = Padding * 3 + Small + Large;
constexpr float CellHeight = Padding * 3 + Large + LabelHeight;

std::string Count(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

int Fail(const std::string& message) {
    std::cerr << "vellora-art: " << message << "\n";
    return 1;
}

engine::Node& Place(engine::Node& parent, const std::string& name, engine::Rect rect) {
    engine::Node& node = parent.AddChild(name);
    node.Rect().PlaceAt(rect);
    return node;
}

// A stable colour of its own for each slot name, so pictures with slots show their parts apart.
engine::Color ReviewColor(std::string_view slot) {
    // FNV-1a, written out rather than left to std::hash so that a slot name gives the same colour
    // on each run and platform. The unsigned product wraps by design, and the cast to unsigned
    // char keeps the result independent of whether char is signed.
    std::uint32_t hash = 2166136261u;
    for (char c : slot) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Hue runs from 0 up to but not including 6, one unit per sixth of the colour wheel. A
    // remainder of 90 gives hue 1.5 and x = 0.5, so case 1 yields (0.3, 0.6, 0) and the result is
    // (0.6, 0.9, 0.3).
    float hue = static_cast<float>(hash % 360) / 60.0f;
    float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    const float chroma = 0.6f, low = 0.3f;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = chroma, g = x * chroma; break;
    case 1: r = x * chroma, g = chroma; break;
    case 2: g = chroma, b = x * chroma; break;
    case 3: g = x * chroma, b = chroma; break;
    case 4: r = x * chroma, b = chroma; break;
    default: r = chroma, b = x * chroma; break;
    }
    // Adding `low` keeps every channel between 0.3 and 0.9, so no slot comes out black or white.
    return {r + low, g + low, b + low, 1.0f};
}

std::vector<std::filesystem::path> SvgFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        // The comparison is case-sensitive: "a.SVG" is left out.
        if (item.is_regular_file() && item.path().extension() == ".svg") files.push_back(item.path());
    }
    // Directory iteration has no specified order; sorting gives the same files the same cells on
    // every run.
    std::sort(files.begin(), files.end());
    return files;
}

// Draws the sheet; returns how many pictures could not be drawn.
int Sheet(const std::filesystem::path& out, const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files = SvgFiles(folder);
    // An empty list would also make `rows`, and with it the height of the sheet, zero.
    if (files.empty()) throw std::runtime_error("no SVG files under " + folder.string());
    int errors = 0;
    // Counts messages of level Error, not pictures. The sink holds a reference to the local
    // `errors`, so it must be taken down before this function returns or throws.
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& text) {
        if (level == engine::Log::Level::Error) ++errors;
        std::cerr << text << "\n";
    });
    struct SinkReset {
        ~SinkReset() { engine::Log::SetSink({}); }
    } sinkReset;  // before `errors` goes, however the sheet ends

    // Rounds up, so a partly filled last row still counts: 13 files give (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(files.size()) + Columns - 1) / Columns;
    const int width = static_cast<int>(CellWidth) * Columns, height = static_cast<int>(CellHeight) * rows;
    engine::Engine engine;
    auto offscreen = engine::Renderer::CreateOffscreen(width, height);
    // Taken before the handle is moved into the engine, because the screenshot at the end still
    // needs the renderer.
    engine::Renderer& renderer = *offscreen;
    engine.SetRenderStage(std::move(offscreen));
    engine.Scenes().Register("Sheet", [](engine::Scene&) {});
    engine::Node& root = engine.Scenes().LoadScene("Sheet").CreateRoot("Sheet");
    root.Rect().Stretch();
    root.AddComponent<engine::Image>().SetColor({0.42f, 0.40f, 0.47f, 1.0f});

    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path& file = files[i];
        // The path below the folder without its extension, with forward slashes: "hats/red.svg"
        // becomes "hats/red". Pictures of the same name in different subfolders stay
        // distinguishable.
        std::string name = std::filesystem::relative(file, folder).replace_extension().generic_string();
        const float left = static_cast<float>(i % Columns) * CellWidth;
        // Heights count upwards from the bottom edge, so the row is turned round to put the first
        // file at the top. With 3 rows, file 0 gets 2 * 166 = 332 and file 12 gets 0.
        const float bottom = static_cast<float>(rows - 1 - static_cast<int>(i) / Columns) * CellHeight;
        // Two units off each side leave a strip of the root's darker colour, four wide, between
        // neighbouring cells.
        engine::Node& cell = Place(root, name, {left + 2.0f, bottom + 2.0f, CellWidth - 4.0f, CellHeight - 4.0f});
        cell.AddComponent<engine::Image>().SetColor({0.72f, 0.70f, 0.78f, 1.0f});

        std::map<std::string, engine::Color> colors;
        try {
            const engine::SvgSource source = engine::SvgSource::Read(file);
            for (const std::string& slot : source.Slots()) colors[slot] = ReviewColor(slot);
        } catch (const std::runtime_error&) {
            // The picture shows the missing mark and says why when it is drawn.
        }
        // The label covers 12 to 46; another gap of 12 puts the lower edge of the pictures at 58.
        const float pictures = Padding * 2 + LabelHeight;
        // The small picture spans x 12 to 44 and the large one 56 to 152. Both stand on the same
        // lower edge.
        for (auto [size, x] : {std::pair{Small, Padding}, std::pair{Large, Padding * 2 + Small}}) {
            auto& picture = Place(cell, "Picture" + std::to_string(static_cast<int>(size)), {x, pictures, size, size})
                                .AddComponent<engine::Image>();
            picture.SetArtFile(file.string());
            picture.SetSlotColors(colors);
        }
        auto& label = Place(cell, "Name", {Padding, Padding, CellWidth - 2 * Padding, LabelHeight})
                          .AddComponent<engine::Text>();
        label.SetFontSize(13);
        label.SetColor({0.08f, 0.06f, 0.12f, 1.0f});
        label.SetAlignment(engine::TextAlignment::UpperCenter);
        label.SetText(name);
    }
    if (!renderer.SaveScreenshot(out)) throw std::runtime_error("cannot write " + out.string());
    std::cout << "vellora-art: " << Count(files.size(), "picture") << " drawn into " << out.string() << "\n";
    // Read after the screenshot is saved, so that errors logged during the save are counted too.
    return errors;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path folder = "data/art";
    // The option is accepted only after the output name. Cutting the list back to two lets the
    // check below serve both forms; any other arrangement ends in the usage text.
    if (args.size() == 4 && args[2] == "--art-dir") {
        folder = args[3];
        args.resize(2);
    }
    if (args.size() != 2 || args[0] != "sheet") {
        std::cerr << Usage;
        return 2;
    }
    std::error_code error;
    // The overload with an error code doesn't throw, so a missing folder gets this plain message
    // too.
    if (!std::filesystem::is_directory(folder, error)) return Fail(folder.string() + " is not a folder");
    try {
        int failed = Sheet(args[1], folder);
        // The sheet has already been saved at this point; the exit code 1 only tells the caller
        // that errors were logged.
        if (failed > 0) return Fail(Count(static_cast<std::size_t>(failed), "error") + " while drawing; the sheet shows the mark there");
    } catch (const std::exception& fault) {
        return Fail(fault.what());
    }
    return 0;
}
