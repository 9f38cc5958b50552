/*
 * Reads the popup panel's element maps from a data file into an array with one slot per popup
 * kind. The "Type" of an entry picks the slot, and the two small readers above Load turn its lists
 * and objects into ids and texts.
 */
#include "shell/popuppanels/LMPopupElements.h"

#include <set>

#include "core/data/DataFile.h"

namespace vellora {

namespace {

std::map<std::string, std::string> ReadTexts(DataReader& object) {
    std::map<std::string, std::string> texts;
    for (const auto& item : object.Value().items()) texts[item.key()] = object.String(item.key());
    return texts;
}

// A missing key gives an empty list, and the ids keep the file's order. Duplicates show as a
// difference in size: "a", "b", "a" makes a set of 2 from 3 ids.
std::vector<std::string> ReadIds(DataReader& entry, const char* key) {
    std::vector<std::string> ids =
        entry.OptionalArray(key, [](DataReader& id) { return id.AsString(); }).value_or(std::vector<std::string>{});
    if (std::set<std::string>(ids.begin(), ids.end()).size() != ids.size()) entry.Fail(key, "names an id twice");
    return ids;
}

}  // namespace

LMPopupElements LMPopupElements::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        LMPopupElements elements;
        std::set<PopupType> seen;
        root.Array("Kinds", [&](DataReader& entry) {
            const PopupType type = entry.EnumByName("Type", PopupTypeNames);
            // Without this check a second entry of the same kind would overwrite the slot the
            // first one filled.
            if (!seen.insert(type).second) entry.Fail("Type", "\"" + PopupTypeName(type) + "\" comes twice");
            Kind& kind = elements.kinds[static_cast<std::size_t>(type)];
            kind.texts = ReadIds(entry, "Texts");
            kind.buttons = entry.OptionalObject("Buttons", ReadTexts).value_or(std::map<std::string, std::string>{});
            kind.bars = ReadIds(entry, "Bars");
            kind.images = entry.OptionalObject("Images", ReadTexts).value_or(std::map<std::string, std::string>{});
            kind.sampleTexts = entry.OptionalObject("SampleTexts", ReadTexts).value_or(IDisplayPopupPanel::TextMap{});
            kind.sampleSprites =
                entry.OptionalObject("SampleSprites", ReadTexts).value_or(IDisplayPopupPanel::SpriteMap{});
            // The entry's data has already gone into elements through the captured reference; this
            // value carries nothing.
            return 0;
        });
        return elements;
    });
}

}  // namespace vellora
