/*
 * Shows a popup kind by looking up its Setting, a table entry that names the elements to fill and
 * the parts to switch. SetupPopup runs in two passes over that same entry: Fault looks for
 * anything missing without touching the panel, then Apply changes it. Apply uses the elements and
 * numbers without testing them again, so whatever it comes to need must also be checked in Fault.
 * The panel's widgets are shared between popups, so what a setting leaves alone stays as the
 * previous popup left it.
 */
#include "shell/popuppanels/LMPopupPanel.h"

#include <array>
#include <charconv>
#include <optional>

#include "engine/Log.h"

namespace vellora {

namespace {

using Kind = PopupType;

// The kind is the one the element is registered under, which need not be the popup being shown:
// NotEnoughSilver fills texts registered under BuySilver.
struct Element {
    Kind kind;
    const char* id;
};

// Replaces the first occurrence only; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// The kind named is the one searched, not the one asked for: with "buyButton" missing, showing
// Locked reports SelfieNotReady, whose button it borrows.
std::string ElementFault(const std::string& id, Kind kind) {
    return Replace(Replace(LMPopupPanel::ElementNotFound, "{0}", id), "{1}", PopupTypeName(kind));
}

// A whole number written alone, with spaces around it allowed.
std::optional<int> ParseInt(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand.
    if (*begin == '+') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Stopping before the end rejects "12a", and the error code rejects a lone "+" and numbers too
    // large for an int. " 12 " passes as 12, since the spaces were cut off above.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// A missing key and an unreadable text give the same empty result, so Fault reports both with one
// message.
std::optional<int> Number(const IDisplayPopupPanel::TextMap& texts, const char* key) {
    const auto it = texts.find(key);
    return it == texts.end() ? std::nullopt : ParseInt(it->second);
}

// Null covers three cases alike: the kind is not in the map, the id is not under that kind, or the
// reference stored there is empty.
template <class T>
T* Find(const LMPopupPanel::ElementMap<T>& map, Kind kind, const std::string& id) {
    const auto elements = map.find(kind);
    if (elements == map.end()) return nullptr;
    const auto element = elements->second.find(id);
    return element == elements->second.end() ? nullptr : element->second.Get();
}

// Shows the object of `kind` and hides the others; a kind the map lacks is logged.
void DisableAllEnableOne(const std::map<Kind, engine::Ref<engine::Node>>& objects, Kind kind, const char* name) {
    // Every object is visited, so a kind missing from the map leaves all of them hidden.
    for (const auto& [key, object] : objects) {
        if (object) object->SetActive(key == kind);
    }
    if (!objects.contains(kind)) {
        engine::Log::Debug("Could not find " + PopupTypeName(kind) + " in dictionary" + name);
    }
}

// An empty optional means "leave as it is", which differs from false, "hide".
void SetActive(const engine::Ref<engine::Node>& node, std::optional<bool> active) {
    if (node && active) node->SetActive(*active);
}

}  // namespace

// What one popup kind needs and changes. With Fixed, fixedTitle stands in when the caller gives no
// "titleText"; with Kept, the title on the panel stays; with Required, Fault turns the popup down.
// A title from the caller wins in each mode.
struct LMPopupPanel::Setting {
    enum class Title { Fixed, Kept, Required };
    Title title = Title::Fixed;
    const char* fixedTitle = "";
    std::vector<Element> texts;
    std::vector<Element> buttons;
    std::vector<Element> images;
    bool questBar = false;
    // The kind under which the popup's "closeButton" is registered: its own, or that of the kind
    // it borrows from.
    Kind closeKind = Kind::SelfieNotReady;
    // These four flags switch a part on or off only when set.
    std::optional<bool> waitTimeSkip;
    std::optional<bool> goldPanel;
    std::optional<bool> blankPanel;
    std::optional<bool> adsButton;
    bool notReadyOnly = false;
    // The kinds that have no setting of their own.
    bool refused = false;
};

// The table is built once, on the first call, and only indexed afterwards. The index is not
// checked here, so the type must have passed IsPopupType.
const LMPopupPanel::Setting& LMPopupPanel::SettingOf(PopupType type) {
    static const std::array<Setting, PopupTypeCount> settings = [] {
        std::array<Setting, PopupTypeCount> all;
        // Each call sets closeKind back to the kind itself. Where a group borrows another kind's
        // close button, closeKind is therefore assigned after the call, through the kept
        // reference; calling at() again for that kind would undo it.
        auto at = [&](Kind kind) -> Setting& {
            Setting& setting = all[static_cast<std::size_t>(kind)];
            setting.closeKind = kind;
            return setting;
        };
        const Element goldAmount{Kind::SelfieNotReady, "goldAmountText"};
        const Element buy{Kind::SelfieNotReady, "buyButton"};
        // All six use the gold text, buy button and close button of SelfieNotReady. They differ in
        // the rest: MemeNotReady gets the title "Not Ready", hides the skip part and switches
        // NotReadySpecificObjects, while Locked gets "Locked", shows the skip part and leaves
        // those objects alone.
        for (Kind kind : {Kind::SelfieNotReady, Kind::MemeNotReady, Kind::QuestNotReady, Kind::TravelNotReady,
                          Kind::GoldRewardNotReady, Kind::Locked}) {
            Setting& setting = at(kind);
            setting.fixedTitle = kind == Kind::Locked ? "Locked" : "Not Ready";
            setting.waitTimeSkip = kind == Kind::SelfieNotReady || kind == Kind::Locked;
            setting.notReadyOnly = kind != Kind::Locked;
            setting.texts = {goldAmount};
            setting.buttons = {buy};
            setting.closeKind = Kind::SelfieNotReady;
        }
        at(Kind::StartReward).title = Setting::Title::Kept;
        const Kind withGold = Kind::RewardCompletedWithGold;
        // Both rewards use the elements registered under the kind with gold. The one without gold
        // leaves out "goldAmountText" and shows the blank panel in place of the gold panel.
        for (Kind kind : {withGold, Kind::RewardCompletedWithoutGold}) {
            Setting& setting = at(kind);
            setting.fixedTitle = "Reward Ready";
            setting.goldPanel = kind == withGold;
            setting.blankPanel = kind != withGold;
            setting.texts = {{withGold, "followerAmountText"}, {withGold, "silverAmountText"}};
            if (kind == withGold) setting.texts.insert(setting.texts.begin(), {withGold, "goldAmountText"});
            setting.closeKind = withGold;
        }
        at(Kind::Info).fixedTitle = "Info";
        at(Kind::Info).texts = {{Kind::Info, "infoText"}};
        at(Kind::QuestProgressStatus).fixedTitle = "Quest Status";
        at(Kind::QuestProgressStatus).questBar = true;
        at(Kind::NotEnoughGold).fixedTitle = "Not Enough Gold";
        at(Kind::NotEnoughGold).texts = {{Kind::NotEnoughGold, "notEnoughGoldText"}};
        for (Kind kind : {Kind::BuySilver, Kind::NotEnoughSilver}) {
            Setting& setting = at(kind);
            setting.fixedTitle = kind == Kind::BuySilver ? "Buy Silver" : "Not Enough Silver";
            setting.texts = {{Kind::BuySilver, "goldExchangeAmountText"},
                             {Kind::BuySilver, "silverExchangeAmountText"},
                             {Kind::BuySilver, "silverAmountText"}};
            setting.buttons = {{Kind::BuySilver, "buyButton"}};
            setting.closeKind = Kind::BuySilver;
        }
        // The ad button is asked for only by BoostPopup, so the variant without ads can be shown
        // even when "adButton" is not registered.
        for (Kind kind : {Kind::BoostPopup, Kind::BoostPopupWithoutAds}) {
            Setting& setting = at(kind);
            const bool ads = kind == Kind::BoostPopup;
            setting.fixedTitle = "Boost Upload";
            setting.texts = {{Kind::BoostPopup, "goldAmount"}};
            setting.buttons = {{Kind::BoostPopup, "goldButton"}};
            if (ads) setting.buttons.push_back({Kind::BoostPopup, "adButton"});
            setting.adsButton = ads;
            setting.closeKind = Kind::BoostPopup;
        }
        at(Kind::BuyTravelPhoto).fixedTitle = "Buy Travel Upload";
        for (const char* id : {"comments", "followers", "likes", "silver", "ticks"}) {
            at(Kind::BuyTravelPhoto).texts.push_back({Kind::BuyTravelPhoto, id});
        }
        at(Kind::BuyTravelPhoto).buttons = {{Kind::BuyTravelPhoto, "buyButton"}};
        Setting& story = at(Kind::StoryPopup);
        story.fixedTitle = "Story";
        story.texts = {{Kind::StoryPopup, "locationText"}, {Kind::StoryPopup, "situationText"},
                       {Kind::StoryPopup, "descriptionText"}};
        story.buttons = {{Kind::StoryPopup, "startButton"}};
        story.images = {{Kind::StoryPopup, "buttonIcon"}};
        // Unlike the groups above, these two share only the title; each has its own
        // "descriptionText" and close button.
        for (Kind kind : {Kind::GalleryStorageFull, Kind::GalleryStorageFullWarning}) {
            at(kind).fixedTitle = "Storage Full";
            at(kind).texts = {{kind, "descriptionText"}};
        }
        at(Kind::WardrobeItemNotAvailable).fixedTitle = "Not Available";
        at(Kind::WardrobeItemNotAvailable).texts = {{Kind::WardrobeItemNotAvailable, "descriptionText"}};
        at(Kind::WardrobeItemNotPurchased).fixedTitle = "Purchase";
        at(Kind::InviteFriends).fixedTitle = "Invite Friends";
        at(Kind::InviteFriends).buttons = {{Kind::InviteFriends, "inviteButton"}};
        at(Kind::Invoice).fixedTitle = "Invoice";
        at(Kind::Invoice).buttons = {{Kind::Invoice, "purchase"}};
        at(Kind::DeveloperMessage).fixedTitle = "Developer Message";
        at(Kind::DeveloperMessage).texts = {{Kind::DeveloperMessage, "buttonText"},
                                            {Kind::DeveloperMessage, "descriptionText"}};
        at(Kind::DeveloperMessage).buttons = {{Kind::DeveloperMessage, "button1"}};
        // The refused flag alone makes Fault reject these two, even when the caller gives a title.
        for (Kind kind : {Kind::PremiumReward, Kind::LevelUpPanel}) {
            at(kind).title = Setting::Title::Required;
            at(kind).refused = true;
        }
        // There is no default title here: a call without "titleText" is refused.
        at(Kind::SarcasmModeMessage).title = Setting::Title::Required;
        at(Kind::SarcasmModeMessage).buttons = {{Kind::SarcasmModeMessage, "ContinueButton"}};
        return all;
    }();
    return settings[static_cast<std::size_t>(type)];
}

bool LMPopupPanel::DisplayPopup(PopupType type, const TextMap& textValuesDictionary,
                                const ButtonMap& buttonDelegatesDictionary, const WardrobeItem*,
                                const SpriteMap& buttonSpritesDictionary) {
    // The wardrobe item is not passed on, and SetupPopup does not read that parameter either.
    return SetupPopup(type, textValuesDictionary, buttonDelegatesDictionary, nullptr, buttonSpritesDictionary);
}

void LMPopupPanel::DisplayPopup(PopupType type, const std::vector<std::string>*, const Action&, const Action&,
                                const Action&, const Action&, const WardrobeItem*) {
    engine::Log::Error("LMPopupPanel: the array form is not implemented (popup " + PopupTypeName(type) + ")");
}

bool LMPopupPanel::SetupPopup(PopupType type, const TextMap& textValuesDictionary,
                              const ButtonMap& buttonDelegatesDictionary, const WardrobeItem*,
                              const SpriteMap& buttonSpritesDictionary) {
    // The type is tested first because SettingOf would index outside its array for an unknown
    // value; only the chosen branch is evaluated.
    const std::string fault = IsPopupType(type) ? Fault(type, SettingOf(type), textValuesDictionary)
                                                : "Argument error: type " + PopupTypeName(type);
    if (!fault.empty()) {
        engine::Log::Error("LMPopupPanel: " + fault);
        return false;
    }
    Apply(type, SettingOf(type), textValuesDictionary, buttonDelegatesDictionary, buttonSpritesDictionary);
    return true;
}

// Checks run in a fixed order and stop at the first fault: kind and title, texts, buttons, images,
// quest bar, close button. Only elements must exist; a text, action or sprite the caller leaves
// out is no fault, apart from a required title and the quest bar's two numbers.
std::string LMPopupPanel::Fault(PopupType type, const Setting& setting, const TextMap& texts) const {
    if (setting.refused || (setting.title == Setting::Title::Required && !texts.contains("titleText"))) {
        return "Argument error: type " + PopupTypeName(type);
    }
    for (const Element& text : setting.texts) {
        if (!Find(PopupSpecificText, text.kind, text.id)) return ElementFault(text.id, text.kind);
    }
    for (const Element& button : setting.buttons) {
        if (!Find(PopupSpecificButtons, button.kind, button.id)) return ElementFault(button.id, button.kind);
    }
    for (const Element& image : setting.images) {
        if (!Find(PopupSpecificImage, image.kind, image.id)) return ElementFault(image.id, image.kind);
    }
    if (setting.questBar) {
        for (const char* id : {"descriptionText", "barText"}) {
            if (!Find(PopupSpecificText, type, id)) return ElementFault(id, type);
        }
        if (!Find(PopupSpecificEnergyBar, type, "energyBar")) return ElementFault("energyBar", type);
        if (!Number(texts, "currentValue")) return CannotParseCurrent;
        if (!Number(texts, "maxValue")) return CannotParseMax;
    }
    // The close button must exist even when the caller passes no close action.
    if (!Find(PopupSpecificButtons, setting.closeKind, "closeButton")) {
        return ElementFault("closeButton", setting.closeKind);
    }
    return {};
}

// Must run only after Fault has returned an empty text for the same type, setting and texts, since
// the results of Find and Number are dereferenced directly.
void LMPopupPanel::Apply(PopupType type, const Setting& setting, const TextMap& texts, const ButtonMap& buttons,
                         const SpriteMap& sprites) {
    // Comes before any AddListener: listeners add up, so a button used by two popups in turn would
    // otherwise run the old action along with the new one.
    RemoveAllListeners();
    DisableAllEnableOne(PopupSpecificBGObjects, type, "PopupSpecificBGObjects");
    DisableAllEnableOne(PopupSpecificMainContentObjects, type, "PopupSpecificMainContentObjects");

    if (auto* title = titleText.Get()) {
        if (const auto given = texts.find("titleText"); given != texts.end()) {
            title->SetText(given->second);
        } else if (setting.title == Setting::Title::Fixed) {
            title->SetText(setting.fixedTitle);
        }
    }

    SetActive(WaitTimeSkipWithGold, setting.waitTimeSkip);
    SetActive(RewardCompletedGoldPanel, setting.goldPanel);
    SetActive(BlankPanel, setting.blankPanel);
    SetActive(BoostPopupAdsButtonGO, setting.adsButton);
    // For other kinds these objects are not touched, not even hidden.
    if (setting.notReadyOnly) DisableAllEnableOne(NotReadySpecificObjects, type, "NotReadySpecificObjects");
    for (const Element& text : setting.texts) {
        // A text the caller leaves out keeps what the element showed before, possibly from another
        // popup that shares it.
        if (const auto given = texts.find(text.id); given != texts.end()) {
            Find(PopupSpecificText, text.kind, text.id)->SetText(given->second);
        }
    }
    for (const Element& button : setting.buttons) {
        // A button without an action stays without listeners, since the old ones were removed at
        // the start.
        if (const auto action = buttons.find(button.id); action != buttons.end() && action->second) {
            Find(PopupSpecificButtons, button.kind, button.id)->onClick.AddListener(action->second);
        }
    }
    for (const Element& image : setting.images) {
        if (const auto sprite = sprites.find(image.id); sprite != sprites.end()) {
            Find(PopupSpecificImage, image.kind, image.id)->SetSprite(sprite->second);
        }
    }
    if (setting.questBar) {
        const int current = *Number(texts, "currentValue");
        const int max = *Number(texts, "maxValue");
        engine::Slider* bar = Find(PopupSpecificEnergyBar, type, "energyBar");
        // The maximum first, so that the value is not cut to the bar's old range.
        bar->SetMaxValue(static_cast<float>(max));
        bar->SetValueWithoutNotify(static_cast<float>(current));
        // The caller's key differs from the element's id: the text comes from
        // "descriptionTextString" and goes into "descriptionText".
        const auto description = texts.find("descriptionTextString");
        Find(PopupSpecificText, type, "descriptionText")
            ->SetText(description != texts.end() ? description->second : QuestDescription);
        // Joins the caller's texts as written, not the parsed numbers: "3" and "10" give "3/10",
        // and a "+3" would keep its sign.
        Find(PopupSpecificText, type, "barText")->SetText(texts.at("currentValue") + "/" + texts.at("maxValue"));
    }
    // One action serves up to three buttons: the icon, the background and the popup's own close
    // button, found through closeKind. The first two are optional and skipped when unset.
    if (const auto close = buttons.find("closeButton"); close != buttons.end() && close->second) {
        for (engine::Button* button : {closeIconButton.Get(), backgroundButton.Get(),
                                       Find(PopupSpecificButtons, setting.closeKind, "closeButton")}) {
            if (button) button->onClick.AddListener(close->second);
        }
    }
    // Raised last, so that listeners find the panel fully set up.
    currentPopup.Invoke(type);
}

// Clears the buttons of every kind, not just the next one's, because the panel does not record
// which popup was shown before.
void LMPopupPanel::RemoveAllListeners() {
    for (const auto& [kind, elements] : PopupSpecificButtons) {
        for (const auto& [id, button] : elements) {
            if (button) button->onClick.RemoveAllListeners();
        }
    }
    for (const auto& button : {closeIconButton, backgroundButton}) {
        if (button) button->onClick.RemoveAllListeners();
    }
}

void LMPopupPanel::CloseMenu() {
    // Only hides the node; texts and listeners stay until the next popup is applied.
    if (auto* panel = PopupPanel.Get()) panel->SetActive(false);
}

}  // namespace vellora
