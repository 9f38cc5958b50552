/*
 * Runs a choice in two steps on one panel: first a template, then a meme made from it.
 * SetupChoicePanel draws catalogue indexes, keeps them in uploadImages and fills the option
 * buttons; a pick arrives as an event and redraws the preview; UploadButtonClicked turns the
 * chosen position into its catalogue index, stores it, and moves to the second step or to the
 * upload panel. Pictures come from the sprite cache or arrive later by callback, and setups_ tells
 * whether a late one still belongs to what the panel shows.
 */
#include "minigames/meme/PhotoSelectionPanelManager.h"

#include <utility>

#include "core/content/AssetManager.h"
#include "core/events/EventManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/meme/MemeExcelDataContainer.h"
#include "minigames/meme/MemeOverlay.h"
#include "minigames/meme/SelectionButtonManager.h"
#include "platform/contentpacks/ContentPacks.h"
#include "platform/views/Views.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;
using Picture = std::shared_ptr<const platform::Sprite>;

// The bars keep pairs apart that would otherwise run together: genre 1 with template 12 gives
// "m|1|12", genre 11 with template 2 gives "m|11|2".
std::string TemplateKey(int genre, int templateIndex) {
    return "m|" + std::to_string(genre) + "|" + std::to_string(templateIndex);
}

// The picture cached under `key`; none for a key not cached or only reserved by a loader on its way.
Picture Cached(const std::string& key) {
    AssetManager& cache = AssetManager::Instance();
    return cache.HasSprite(key) ? cache.GetSprite(key) : nullptr;
}

// Caches a loaded picture and returns it; when another load cached one first (it may be on screen), that one is
// kept and returned, and this one goes back to the pack service.
Picture Keep(Picture sprite, const std::string& key) {
    if (Picture cached = Cached(key)) {
        platform::ContentPacks::Current().Release(sprite);
        return cached;
    }
    AssetManager::Instance().CacheObject(sprite, key);
    return sprite;
}

void Raise(EVENTS event) {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(event);
}

}  // namespace

void PhotoSelectionPanelManager::OnEnable() {
    selection_ = SelectionButtonManager::onOptionSelected.Subscribe(
        engine::Guard(*this, [this](int position, Picture sprite) { OnSelectionChange(position, sprite); }));
}

void PhotoSelectionPanelManager::OnDisable() { selection_ = {}; }

void PhotoSelectionPanelManager::SetupChoicePanel(ChoicePanelType type) {
    _currentChoiceType = type;
    _currentChoiceId = 0;
    // Makes callbacks from earlier setups stale: each one remembers the number it started with and
    // draws nothing when it no longer matches.
    ++setups_;
    const bool templates = type == ChoicePanelType::MEME_TEMPLATE_SELECTION;
    // Templates can be confirmed at once. Memes must wait until ShowMemes has filled the buttons;
    // with no picks that never happens, so confirming stays blocked.
    optionsReady_ = templates;
    std::vector<int> picks;
    if (memeData) {
        picks = templates ? memeData->GetRandomMemeTemplate(NumberOfChoices) : memeData->GetRandomMemeIndex(NumberOfChoices);
    } else {
        engine::Log::Error("The template panel has no meme catalogue to draw from");
    }
    for (int j = 0; j < NumberOfChoices; ++j) {
        // Positions without a pick get -1, which UploadButtonClicked refuses. Picks 4 and 1 fill
        // the first two positions and leave -1 in any after them.
        uploadImages[static_cast<std::size_t>(j)].Id = j < static_cast<int>(picks.size()) ? picks[static_cast<std::size_t>(j)] : -1;
    }
    if (templates) {
        for (int j = 0; j < NumberOfChoices && j < static_cast<int>(picks.size()); ++j) DrawTemplateOption(j, picks[static_cast<std::size_t>(j)]);
    } else if (!picks.empty()) {
        DrawMemeOptions(picks);
    }
    // Shows what the buttons hold right now; a picture that loads later refreshes the preview
    // again from its callback.
    RefreshPreview();
    if (backButton) backButton->SetActive(templates);
    if (titleText) titleText->SetText(templates ? TemplateTitle : MemeTitle);
}

void PhotoSelectionPanelManager::DrawTemplateOption(int position, int templateIndex) {
    SelectionButtonManager* button = selectionButtonManagers[static_cast<std::size_t>(position)].Get();
    if (!button || !memeData) return;
    // The same buttons serve the meme step, so its texts have to be hidden before a bare template
    // is shown.
    button->HideTexts();
    const int genre = memeData->CurrentMemeGenre();
    const std::string key = TemplateKey(genre, templateIndex);
    if (Picture cached = Cached(key)) {
        button->SetSelectionPanelButton(cached, position, _currentChoiceId);
        return;
    }
    engine::Ref<PhotoSelectionPanelManager> self(this);
    engine::Ref<SelectionButtonManager> target(button);
    const int setup = setups_;
    memeData->GetTemplateImage(genre, templateIndex, [self, target, setup, position, key](Picture sprite) {
        if (!sprite) {
            engine::Log::Error("Failed to load addressable with key: " + key + "!");
            return;
        }
        // Cached before the checks below, so a picture that comes too late for this setup still
        // saves a load next time.
        sprite = Keep(std::move(sprite), key);
        // The panel or button may be gone, or the panel may have been set up anew, by the time the
        // picture arrives.
        if (!self || self->setups_ != setup || !target) return;
        target->SetSelectionPanelButton(sprite, position, self->_currentChoiceId);
        if (self->_currentChoiceId == position) self->RefreshPreview();
    });
}

// All offered memes share the picture of the current template, so a single load serves every
// option.
void PhotoSelectionPanelManager::DrawMemeOptions(const std::vector<int>& memes) {
    const int genre = memeData->CurrentMemeGenre();
    const int templateIndex = memeData->CurrentMemeTemplateIndex();
    const std::string key = TemplateKey(genre, templateIndex);
    if (Picture cached = Cached(key)) return ShowMemes(memes, cached);
    engine::Ref<PhotoSelectionPanelManager> self(this);
    const int setup = setups_;
    memeData->GetTemplateImage(genre, templateIndex, [self, setup, memes, key](Picture sprite) {
        if (sprite) {
            sprite = Keep(std::move(sprite), key);
        } else {
            engine::Log::Error("Failed to load addressable with key: " + key + "!");
        }
        // A failed load still goes on to ShowMemes with a null picture, so the texts appear and
        // the choice can be confirmed.
        if (!self || self->setups_ != setup) return;
        self->ShowMemes(memes, sprite);
        self->RefreshPreview();
    });
}

void PhotoSelectionPanelManager::ShowMemes(const std::vector<int>& memes, const Picture& picture) {
    if (!memeData) return;
    const int genre = memeData->CurrentMemeGenre();
    const int templateIndex = memeData->CurrentMemeTemplateIndex();
    for (int j = 0; j < NumberOfChoices && j < static_cast<int>(memes.size()); ++j) {
        SelectionButtonManager* button = selectionButtonManagers[static_cast<std::size_t>(j)].Get();
        const MemeCatalogue::ImageText* meme = memeData->FindMeme(genre, templateIndex, memes[static_cast<std::size_t>(j)]);
        if (!button || !meme) continue;
        // A picture that failed to load leaves the option's picture as it was; the texts are the new meme's.
        button->SetSelectionPanelButton(picture ? picture : button->CurrentPicture(), j, _currentChoiceId);
        // Hidden before the new texts are set, or a meme with one overlay would keep the second
        // text of the meme shown before it.
        button->HideTexts();
        for (std::size_t k = 0; k < meme->MemeDatas.size(); ++k) {
            if (!button->ShowText(k, meme->MemeDatas[k])) {
                engine::Log::Error("A meme option has no text slot " + std::to_string(k) + " for its overlay");
            }
        }
    }
    optionsReady_ = true;
}

// Also called by RefreshPreview, not just by a pick. The position is remembered even when there is
// no preview image to draw on.
void PhotoSelectionPanelManager::OnSelectionChange(int position, const Picture& sprite) {
    if (position < 0 || position >= NumberOfChoices) return;
    _currentChoiceId = position;
    if (!selectedOptionImage) return;
    selectedOptionImage->SetArtFile(sprite ? sprite->file : std::string());
    const std::vector<engine::Text*> slots = PreviewSlots();
    // Clearing all texts first leaves the template step with a bare picture and removes texts the
    // new meme does not use.
    for (engine::Text* slot : slots) slot->GetNode().SetActive(false);
    if (_currentChoiceType != ChoicePanelType::MEME_SELECTION) return;
    SelectionButtonManager* button = selectionButtonManagers[static_cast<std::size_t>(position)].Get();
    if (!button) return;
    for (std::size_t k = 0; k < button->ButtonTextdata.size() && k < slots.size(); ++k) {
        const SelectionButtonManager::TextsData& data = button->ButtonTextdata[k];
        // An inactive button text is one the shown meme has no overlay for, so its stored colour
        // and corners may be leftovers.
        if (!data.ButtonText || !data.ButtonText->GetNode().ActiveSelf()) continue;
        MemeOverlay::Show(*slots[k], data.ButtonText->GetText(), data.ButtonClr, data.MinPos, data.MaxPos);
    }
}

void PhotoSelectionPanelManager::UploadButtonClicked() {
    // The type is empty until SetupChoicePanel has run once.
    if (!_currentChoiceType) {
        engine::Log::Error("Reward Type is Set to Null");
        return;
    }
    if (_currentChoiceId < 0 || _currentChoiceId >= NumberOfChoices) return;
    // Translates the position on the panel into the catalogue index: with Ids 2, 0 and 1, position
    // 1 means template or meme 0.
    const int chosen = uploadImages[static_cast<std::size_t>(_currentChoiceId)].Id;
    if (chosen < 0) {
        engine::Log::Error("The chosen option offers nothing: the catalogue had too few to offer");
        return;
    }
    if (*_currentChoiceType == ChoicePanelType::MEME_TEMPLATE_SELECTION) {
        Raise(EVENTS::ON_MEME_TEMPLATE_SELECTED);
        // Must be stored before the next setup, which reads the template back from the settings to
        // draw its memes and find their picture.
        MemeExcelDataContainer::CurrentMemeTemplateIndex(chosen);
        SetupChoicePanel(ChoicePanelType::MEME_SELECTION);
        return;
    }
    // While the template picture is still loading, the buttons do not show the drawn memes yet, so
    // a click is ignored.
    if (!optionsReady_) return;
    MemeExcelDataContainer::CurrentMemeIndex(chosen);
    if (navigation) {
        platform::Views::Current().Hide(navigation->Category, ViewName);
        navigation->ShowPanel(PanelType::UploadImagePanel);
    }
    // Invoked after ShowPanel, so a listener that subscribes while the upload panel opens is still
    // reached.
    if (UploadImagePanelManager::onSetupUploadPanelManager.ListenerCount() > 0) {
        UploadImagePanelManager::onSetupUploadPanelManager.Invoke(UserPostType::meme, nullptr);
    }
    Raise(EVENTS::ON_MEME_SELECTED);
}

// Returns to the topic panel and leaves the stored template and meme as they are.
void PhotoSelectionPanelManager::ClosePhotoSelectionPanel() {
    if (!navigation) return;
    platform::Views::Current().Hide(navigation->Category, ViewName, true);
    navigation->ShowPanel(PanelType::TopicPanel);
}

void PhotoSelectionPanelManager::RefreshPreview() {
    // The index needs no check: SetupChoicePanel sets it to 0 and OnSelectionChange refuses
    // positions out of range.
    SelectionButtonManager* chosen = selectionButtonManagers[static_cast<std::size_t>(_currentChoiceId)].Get();
    OnSelectionChange(_currentChoiceId, chosen ? chosen->CurrentPicture() : nullptr);
}

// The order of the children decides which slot takes which overlay: slot k mirrors text k of the
// chosen button. Children without a text are skipped and take no number.
std::vector<engine::Text*> PhotoSelectionPanelManager::PreviewSlots() const {
    std::vector<engine::Text*> slots;
    if (selectedOptionImage) {
        for (const auto& child : selectedOptionImage->GetNode().Children()) {
            if (auto* text = child->GetComponent<engine::Text>()) slots.push_back(text);
        }
    }
    return slots;
}

}  // namespace vellora
