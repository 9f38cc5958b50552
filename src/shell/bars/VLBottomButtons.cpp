/*
 * Sends the dress-up button to one of three popups and carries the answer onward. StartDressup
 * checks its conditions in order; each popup method gets its popup through Open, which replaces
 * m_Popup, then fills it and shows it. The sarcasm question loops back: its last action hides the
 * popup, stores that it was asked and runs StartDressup again, so the later checks then decide.
 * Nothing is shown when Open returns null.
 */
#include "shell/bars/VLBottomButtons.h"

#include <string>

#include "core/rings/StackableItemsData.h"
#include "core/save/VLPlayerData.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {

namespace {

template <typename E, std::size_t N>
std::string NameOf(const EnumName<E> (&names)[N], E value) {
    for (const auto& entry : names) {
        if (entry.value == value) return std::string(entry.name);
    }
    // A value missing from the table shows as its number, so 7 without an entry reads "7".
    return std::to_string(static_cast<int>(value));
}

}  // namespace

platform::Popup* VLBottomButtons::Open(const char* name) {
    m_Popup = platform::Views::Current().GetPopup(name);
    if (!m_Popup) engine::Log::Error("Popup not exist!");
    return m_Popup.Get();
}

void VLBottomButtons::StartDressup() {
    if (!VLPlayerData::isSarcasmMessageShown()) {
        SarcasmPopup();
        return;
    }
    if (gameRewardData &&
        gameRewardData->GetNextItem(static_cast<int>(StackableItemsData::EventStatus::Empty)) == -1) {
        GalleryFullPopup();
        return;
    }
    StoryPopup();
}

void VLBottomButtons::SarcasmPopup() {
    platform::Popup* popup = Open(SarcasmTemplate);
    if (!popup) return;
    popup->SetButtonActions({
        [] { VLPlayerData::isSarcasmModeEnabled(0); },
        [] { VLPlayerData::isSarcasmModeEnabled(1); },
        engine::Guard(*this, [this] { OnSarcasmOptionSelected(); }),
    });
    popup->Show();
}

void VLBottomButtons::OnSarcasmOptionSelected() {
    if (m_Popup) m_Popup->Hide();
    // The flag is stored before StartDressup runs again, otherwise the same question would open
    // once more.
    VLPlayerData::isSarcasmMessageShown(1);
    StartDressup();
}

void VLBottomButtons::StoryPopup() {
    platform::Popup* popup = Open(StoryTemplate);
    if (!popup) return;
    if (StoryManager) {
        popup->SetLabels({StoryManager->GetDescription(),
                          NameOf(VLStoryData::LocationNames, StoryManager->GetLocation()),
                          NameOf(VLStoryData::SituationNames, StoryManager->GetSituation())});
    }
    popup->SetButtonActions({engine::Guard(*this, [this] { OnStartStory(); })});
    popup->Show();
}

void VLBottomButtons::OnStartStory() {
    if (m_Popup) m_Popup->Hide();
    OnStoryButtonPressed.Invoke();
}

void VLBottomButtons::GalleryFullPopup() {
    platform::Popup* popup = Open(GalleryFullTemplate);
    if (!popup) return;
    popup->SetLabels({GalleryFullText});
    platform::Popup* shown = popup;
    // The action holds this popup rather than m_Popup, which a later Open may point elsewhere.
    popup->SetButtonActions({engine::Guard(*popup, [shown] { shown->Hide(); })});
    popup->Show();
}

}  // namespace vellora
