/*
 * Decides whether a worn outfit is complete and warns the player when it is not.
 * CheckValidClothing reads the story's location and the player's gender, hands that gender's
 * catalogue and the worn ids to MissingParts, and takes an empty answer as a pass. A non-empty
 * answer becomes the popup's first label, so the verdict and the warning rest on the same text.
 */
#include "wardrobe/dressup/LMVerifyClothing.h"

#include <array>
#include <stdexcept>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"

namespace vellora {

namespace {

using Type = VLWardrobeData::ImageType;

// Indexes `worn` and both word lists, and sets the order in which the warning names the parts.
// PartCount must stay last, since it sizes the arrays.
enum Part { Hair, Top, Bottom, Shoes, PartCount };

}  // namespace

std::string LMVerifyClothing::MissingParts(const VLWardrobeData& catalogue,
                                           const std::vector<std::int32_t>& dressDetails, Gender gender) {
    std::array<bool, PartCount> worn{};
    for (const std::int32_t id : dressDetails) {
        if (id < 0 || static_cast<std::size_t>(id) >= catalogue.WardrobeList.size()) continue;
        switch (catalogue.WardrobeList[static_cast<std::size_t>(id)].Type) {
            case Type::Hairstyle: worn[Hair] = true; break;
            case Type::FullDress: worn[Top] = worn[Bottom] = true; break;
            case Type::Top: worn[Top] = true; break;
            // An inner top completes a male outfit only; for other players it leaves the slot as
            // it was, so a top found earlier still counts.
            case Type::TopInner: worn[Top] = worn[Top] || gender == Gender::Male; break;
            case Type::Bottom:
            case Type::Leggings: worn[Bottom] = true; break;
            case Type::Shoes: worn[Shoes] = true; break;
            default: break;
        }
    }
    static constexpr std::array<const char*, PartCount> first{"Hair", "Top", "Bottom", "Shoes"};
    static constexpr std::array<const char*, PartCount> later{", hair", ", top", ", bottom", ", shoes"};
    std::string message;
    for (int part = 0; part < PartCount; ++part) {
        // The first gap takes the capitalised word, later ones the form with a comma: with only
        // hair worn, "Top", then ", bottom", then ", shoes".
        if (!worn[part]) message += message.empty() ? first[part] : later[part];
    }
    return message.empty() ? message : message + " missing!";
}

bool LMVerifyClothing::CheckValidClothing(const std::vector<std::int32_t>& dressDetails) {
    VLStoryManager* stories = StoryManager.Get();
    const VLGenderSpecificData* data = GenderSpecificData.Get();
    if (!stories || !data) throw std::logic_error("LMVerifyClothing has no story or catalogue");
    // The beach ends the check before the outfit is looked at, and neither event fires.
    if (stories->GetLocation() == VLStoryData::Location::Beach) return true;
    const Gender gender = VLPlayerData::gender();
    const std::string message = MissingParts(data->Wardrobe(gender), dressDetails, gender);
    if (message.empty()) {
        noClothesMissing.Invoke();
        return true;
    }
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(WarningTemplate);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return false;
    }
    popup->SetLabels({message, "Close"});
    platform::Popup* shown = popup.Get();
    const auto hide = engine::Guard(*shown, [shown] { shown->Hide(); });
    popup->SetButtonActions({hide, hide});
    popup->Show();
    clothesMissing.Invoke();
    return false;
}

void LMVerifyClothing::OnInstantiated(const engine::CloneMap& map) {
    StoryManager = map.Remap(StoryManager);
    GenderSpecificData = map.Remap(GenderSpecificData);
}

}  // namespace vellora
