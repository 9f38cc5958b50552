// vellora-catalogue: fills the clothing catalogue and the dress-up stories of the game's data, as their
// authors do by hand: items appended in batches of one type and level, then numbered; a gender's stories
// taken from the dress-up caption table.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CatalogueFile.h"
#include "UpdateStoryData.h"
#include "WardrobeBuilder.h"
#include "core/data/DataError.h"
#include "core/data/DataFile.h"
#include "core/save/VLPlayerData.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace {

// The defaults in brackets repeat the initial values of WardrobeBuilder's fields, since BatchOf
// leaves a field alone when its option is absent. Change both together.
constexpr const char* Usage =
    "usage: vellora-catalogue add-batch FILE --type TYPE --display NAMES --width W --height H [OPTION...]\n"
    "           append one item per tile picture of NAMES to the catalogue FILE, all of TYPE and one level;\n"
    "           options: --level N (1), --price-multiplier X (1), --position X,Y,Z (0,0,0),\n"
    "           --rotation X,Y,Z,W (0,0,0,1), --game NAMES (worn pictures by position; may be shorter),\n"
    "           --mask NAME, --additional NAMES, --colors MAIN,SHADE,ACCENT (#ffffff each),\n"
    "           --move-wrist-front-layer, --shirt-have-inner\n"
    "       vellora-catalogue set-ids FILE             number the items of the catalogue FILE by position\n"
    "       vellora-catalogue stories STORIES CAPTIONS  fill the story file STORIES from the female records\n"
    "           of the caption table CAPTIONS\n";

// A mistake in how the tool was called: exit 2, with the usage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keeps empty parts: "a,,b" gives three parts and "" gives one empty part. The result is therefore
// never an empty list, which the front() call for --mask depends on.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
        parts.push_back(text.substr(start, comma - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

double Number(const std::string& option, const std::string& text) {
    double value = 0.0;
    // from_chars ignores the locale, so the decimal sign is a point everywhere, and it skips no
    // leading blanks. It stops at the first character that doesn't fit, hence the comparison of
    // `end`: "12px" is refused instead of read as 12. The finite test turns away "inf" and "nan",
    // which from_chars accepts.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw UsageError(option + " needs a number, not \"" + text + "\"");
    }
    return value;
}

template <std::size_t N>
std::array<double, N> Numbers(const std::string& option, const std::string& text) {
    const auto parts = Split(text);
    // The count must match exactly: "1,2" is refused for a position. An empty part, as in "1,,3",
    // passes here but fails in Number.
    if (parts.size() != N) throw UsageError(option + " needs " + std::to_string(N) + " numbers, not \"" + text + "\"");
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = Number(option, parts[i]);
    return values;
}

// `mayBeEmpty` is meant for lists matched by position: "--game a,,c" leaves the second item
// without a worn picture.
std::vector<std::string> Names(const std::string& option, const std::string& text, bool mayBeEmpty) {
    auto names = Split(text);
    for (const auto& name : names) {
        if ((name.empty() && mayBeEmpty) || vellora::WardrobeSpriteNames::IsPlain(name)) continue;
        throw UsageError(option + ": \"" + name + "\" is no sprite name (letters, digits, _ and -)");
    }
    return names;
}

// Works in two passes. The first sorts the arguments into flags and option values without judging
// the names; the second takes out each option it knows, and what is left over at the end is
// unknown. Every fault is thrown as a UsageError.
WardrobeBuilder BatchOf(const std::vector<std::string>& args) {
    WardrobeBuilder batch;
    std::map<std::string, std::string> values;
    // Starts behind the command and the catalogue file.
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--move-wrist-front-layer") {
            batch.moveWristFrontLayer = true;
        } else if (option == "--shirt-have-inner") {
            batch.shirtHaveInner = true;
        } else if (option.starts_with("--")) {
            if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
            // The next argument is the value whatever it begins with, so "--position -5,0,0"
            // works. An option given twice keeps its last value.
            values[option] = args[++i];
        } else {
            throw UsageError("unexpected \"" + option + "\"");
        }
    }
    // Removes the option it returns; the test for unknown options after the last take relies on
    // this.
    const auto take = [&values](const std::string& option) -> std::optional<std::string> {
        const auto found = values.find(option);
        if (found == values.end()) return std::nullopt;
        std::string value = found->second;
        values.erase(found);
        return value;
    };
    const auto need = [&take](const std::string& option) {
        auto value = take(option);
        if (!value) throw UsageError(option + " is needed");
        return *value;
    };

    const std::string type = need("--type");
    bool known = false;
    for (const auto& entry : vellora::VLWardrobeEnums::ImageTypeNames) {
        // The name must match the table exactly, including upper and lower case.
        if (entry.name == type) batch.imageType = entry.value, known = true;
    }
    if (!known) throw UsageError("--type: \"" + type + "\" is no item type");
    batch.DisplaySprites = Names("--display", need("--display"), false);
    batch.panelImage.width = Number("--width", need("--width"));
    batch.panelImage.height = Number("--height", need("--height"));
    if (auto text = take("--level")) {
        // Read as a double to share Number's strict parsing, so 2.5 has to be refused by the
        // comparison with its floor. The range is tested before the cast to int, which would be
        // undefined for a value too large for it.
        const double level = Number("--level", *text);
        const auto levels = static_cast<double>(vellora::VLPlayerData::followersRequired.size());
        if (level != std::floor(level) || level < 1 || level > levels) {
            throw UsageError("--level must be a whole number from 1 to " + std::to_string(static_cast<int>(levels)));
        }
        batch.AvailableLevel = static_cast<int>(level);
    }
    if (auto text = take("--price-multiplier")) batch.PriceMultiplier = Number("--price-multiplier", *text);
    if (auto text = take("--position")) batch.panelImage.localPosition = Numbers<3>("--position", *text);
    if (auto text = take("--rotation")) batch.panelImage.localRotation = Numbers<4>("--rotation", *text);
    if (auto text = take("--game")) batch.GameSprite = Names("--game", *text, true);
    if (auto text = take("--mask")) batch.MaskSprites = Names("--mask", *text, false).front();
    if (auto text = take("--additional")) batch.AdditionalSprites = Names("--additional", *text, false);
    if (auto text = take("--colors")) {
        const auto colors = Split(*text);
        // The fixed array has room for exactly three, so the count must be settled before the
        // copy. The form of the colours isn't examined here.
        if (colors.size() != batch.Colors.size()) throw UsageError("--colors needs three colours, #rrggbb");
        std::copy(colors.begin(), colors.end(), batch.Colors.begin());
    }
    // A mistyped option ends up here. The map is sorted, so with several left over the
    // alphabetically first is named. A missing required option is reported before this.
    if (!values.empty()) throw UsageError("unknown option \"" + values.begin()->first + "\"");
    return batch;
}

// Reads the catalogue FILE as the game does (ids aside), lets `change` edit it, checks the result and writes it.
// The file was sound before the change, so a fault after it is the options' (a handbag without its two layers).
template <class Change>
void EditCatalogue(const std::string& file, Change&& change) {
    // The check before the change separates two kinds of fault: one already in the file leaves as
    // a DataError and exits with 1, while one that appears only afterwards becomes a UsageError
    // and exits with 2. Writing comes last, so a refused edit leaves the file untouched.
    CatalogueFile::Json catalogue = CatalogueFile::Read(file);
    WardrobeBuilder::Check(catalogue, file);
    change(catalogue);
    try {
        WardrobeBuilder::Check(catalogue, file);
    } catch (const vellora::DataError& error) {
        throw UsageError(std::string("the batch would make a bad item: ") + error.what());
    }
    CatalogueFile::Write(file, catalogue);
}

int Run(const std::vector<std::string>& args) {
    if (args.size() >= 2 && args[0] == "add-batch") {
        // The options are parsed in full before the catalogue is opened, so a mistake in them is
        // reported even when the file is bad. Missing options are BatchOf's to report, which is
        // why two arguments are enough above.
        const WardrobeBuilder batch = BatchOf(args);
        EditCatalogue(args[1], [&batch](CatalogueFile::Json& catalogue) { batch.AddImageDetails(catalogue); });
        return 0;
    }
    if (args.size() == 2 && args[0] == "set-ids") {
        EditCatalogue(args[1], [](CatalogueFile::Json& catalogue) { WardrobeBuilder::SetID(catalogue); });
        return 0;
    }
    if (args.size() == 3 && args[0] == "stories") {
        // The present stories are loaded first, although their texts are replaced, because a
        // record without a story location keeps the one at its position. The same file is then
        // overwritten with the result.
        vellora::VLStoryData stories = vellora::VLStoryData::Load(args[1]);
        const auto captions = vellora::DressDescriptions_Container::Load(args[2]);
        UpdateStoryData::transferData(stories, captions, args[2]);
        CatalogueFile::Write(args[1], UpdateStoryData::ToJson(stories));
        return 0;
    }
    // Also reached by a known command with the wrong number of files, such as "set-ids" without
    // one.
    throw UsageError(args.empty() ? "a command is needed" : "unknown command or wrong number of files");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The braces build the argument list from the two pointers, leaving out the program's
        // name.
        return Run({argv + 1, argv + argc});
    } catch (const UsageError& error) {
        std::cerr << "vellora-catalogue: " << error.what() << "\n" << Usage;
        return 2;
    } catch (const std::exception& error) {
        // A DataError names the file and the entry; nothing was written.
        std::cerr << "vellora-catalogue: " << error.what() << "\n";
        return 1;
    }
}
