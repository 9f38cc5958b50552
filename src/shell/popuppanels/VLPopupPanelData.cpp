/*
 * Loads the popup data file into one entry per kind and rejects it at the first fault. Load walks
 * the "Popups" array, checks that each entry stands at its kind's number, and has ReadEntry
 * convert the fields. Since formats, colours and order are checked here, VLPopupPanel can index by
 * kind and fill descriptions without checking them again.
 */
#include "shell/popuppanels/VLPopupPanelData.h"

#include "core/data/DataFile.h"
#include "engine/art/ColorCode.h"
#include "shell/popuppanels/PopupFormat.h"

namespace vellora {

namespace {

constexpr EnumName<BottomButton> BottomButtonNames[] = {
    {BottomButton::OneButton, "OneButton"},
    {BottomButton::TwoButton, "TwoButton"},
    {BottomButton::ThreeButton, "ThreeButton"},
};

engine::Color ReadColor(DataReader& value) {
    const std::string text = value.AsString();
    const auto color = engine::ColorCode::Parse(text);
    // The dereference below depends on Fail throwing and not returning; the same holds for
    // `iconColor` in ReadEntry.
    if (!color) value.Fail("\"" + text + "\" is no #rrggbb[aa] colour");
    return *color;
}

VLPopupPanelData::Entry ReadEntry(DataReader& entry) {
    VLPopupPanelData::Entry popup;
    popup.showTitle = entry.Bool("showTitle");
    popup.title = entry.String("title");
    popup.showDescription = entry.Bool("showDescription");
    popup.description = entry.String("description");
    // Checked even when `showDescription` is off. PopupFormat::Fill does not report a malformed
    // format, so this is where one is caught.
    if (!PopupFormat::Needed(popup.description)) entry.Fail("description", "is a malformed format");
    popup.showShareButtons = entry.Bool("showShareButtons");
    popup.showTopPanel = entry.Bool("showTopPanel");
    popup.bottomButtonNumber = entry.EnumByName("bottomButtonNumber", BottomButtonNames);
    popup.buttonText = entry.String("buttonText");
    // The second and third texts may be left out, as a popup with fewer buttons never displays
    // them.
    popup.secondButtonText = entry.OptionalString("secondButtonText").value_or("");
    popup.thirdButtonText = entry.OptionalString("thirdButtonText").value_or("");
    popup.icon = entry.String("icon");
    const std::string iconColor = entry.String("iconColor");
    const auto color = engine::ColorCode::Parse(iconColor);
    if (!color) entry.Fail("iconColor", "\"" + iconColor + "\" is no #rrggbb[aa] colour");
    popup.iconColor = *color;
    popup.useRawImage = entry.Bool("useRawImage");
    popup.useGradient = entry.Bool("useGradient");
    popup.useIconOutline = entry.Bool("useIconOutline");
    popup.iconColorGradient = entry.OptionalArray("iconColorGradient", ReadColor).value_or(std::vector<engine::Color>{});
    // The second argument is the lowest height accepted, so zero passes and a negative height is a
    // fault.
    popup.panelHeight = entry.Float("panelHeight", 0.0f);
    popup.topPanelPreferredHeight = entry.Float("topPanelPreferredHeight", 0.0f);
    popup.iconPanelPreferredHeight = entry.Float("iconPanelPreferredHeight", 0.0f);
    popup.middlePanelPreferredHeight = entry.Float("middlePanelPreferredHeight", 0.0f);
    popup.titlePanelPreferredHeight = entry.Float("titlePanelPreferredHeight", 0.0f);
    popup.descriptionPanelPreferredHeight = entry.Float("descriptionPanelPreferredHeight", 0.0f);
    popup.sampleInfo = entry.OptionalArray("sampleInfo", [](DataReader& value) { return value.AsString(); })
                           .value_or(std::vector<std::string>{});
    return popup;
}

}  // namespace

VLPopupPanelData VLPopupPanelData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        VLPopupPanelData data;
        std::size_t position = 0;
        root.Array(
            "Popups",
            [&](DataReader& entry) {
                const PopupType type = entry.EnumByName("Type", PopupTypeNames);
                // Comparing with the running position catches swapped, skipped and repeated kinds
                // alike: a second "Locked" (5) at position 6 fails. It also keeps the write below
                // inside the array, because no named kind equals 28.
                if (static_cast<std::size_t>(type) != position) {
                    entry.Fail("Type", "\"" + PopupTypeName(type) + "\" stands at " + std::to_string(position) +
                                           "; the kinds go in their order");
                }
                data.entries[position++] = ReadEntry(entry);
                // The entry is already stored in `data`, so the callback's result carries nothing.
                return 0;
            },
            PopupTypeCount, PopupTypeCount);
        return data;
    });
}

}  // namespace vellora
