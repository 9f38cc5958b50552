/*
 * Turns event numbers into the lower-case names used for them in analytics. The upper-case table
 * is converted once into a static list, and both the count and the lookup read that list, so they
 * cannot disagree. An event's number is its position in the table, so the table and
 * ANALYTICS_EVENTS must change together: a name inserted in the middle would shift every later
 * event to its neighbour's name.
 */
#include "shell/analytics/QAnalyticsConstants.h"

#include <array>
#include <string_view>

namespace vellora {

namespace {

// The names of the ANALYTICS_EVENTS values, in value order.
constexpr std::array<std::string_view, 78> Identifiers = {
    "TUTORIAL_BEGIN",
    "TUTORIAL_COMPLETE",
    "FOOD_GAME_TUTORIAL_BEGIN",
    "FOOD_GAME_TUTORIAL_COMPLETE",
    "MEME_GAME_TUTORIAL_BEGIN",
    "MEME_GAME_TUTORIAL_COMPLETE",
    "TRAVEL_GAME_TUTORIAL_BEGIN",
    "TRAVEL_GAME_TUTORIAL_COMPLETE",
    "DRESS_GAME_TUTORIAL_BEGIN",
    "DRESS_GAME_TUTORIAL_COMPLETE",
    "TOTAL_DAYES_PLAYED",
    "COMPLETED_3_DAILY_SESSIONS",
    "IMAGE_SHARE_OPENED",
    "WARDROBE_ITEM_USED",
    "WARDROBE_ITEM_PURCHASED",
    "POST_UPLOADED",
    "LOADING_TIME",
    "INVITE_ACCEPTED",
    "INVITE_POPUP_OPENED",
    "INVITE_BUTTON_CLICKED",
    "INVITE_FAILED",
    "INVITE_CANCEL",
    "INVITE_SEND",
    "IMAGE_SHARED",
    "MUSIC_TOGGLE",
    "SFX_TOGGLE",
    "NOTIFICATION_TOGGLE",
    "VIBRATE_TOGGLE",
    "RATE_BUTTON_CLICKED",
    "RATING_REFUSED",
    "RATING_POSTPONE",
    "RATING_FEEDBACK",
    "RATING_RATE",
    "FEEDBACK_BUTTON_CLICKED",
    "FOLLOWER_CHANGE",
    "VELLORA_COIN_CHANGE",
    "VELLORA_MONEY_CHANGE",
    "FEATURE_REQUEST_CLICKED",
    "BUG_REPORT_CLICKED",
    "RATING_FEEDBACK_CLICKED",
    "BOOSTED_IMAGE",
    "INSTAGRAM_PROFILE_CLICKED",
    "TRAVEL_VERIFIED_UPLOAD_PURCHASE",
    "VELLORA_MONEY_PURCHASE",
    "LEVEL_PACK_PURCHASED",
    "PRIVACY_POLICY_BUTTON_CLICKED",
    "SET_LANGUAGE",
    "Feed_TUTORIAL_BEGIN",
    "Feed_TUTORIAL_COMPLETE",
    "MEME_POST_UPLOADED",
    "TRAVEL_POST_UPLOADED",
    "FOOD_POST_UPLOADED",
    "DRESS_POST_UPLOADED",
    "LEVEL_UP",
    "LOGIN",
    "SIGN_UP",
    "NEW_RESOURCE_EVENT",
    "SKIP_TUTORIAL",
    "GAME_STARTED",
    "GAME_FINISH",
    "APPLICATION_QUIT",
    "SUBSCRIPTION_PACK_PURCHASE",
    "SHOP_PANEL_OPEN",
    "WATCH_AD_BANNER_CLICKED",
    "DAILY_REWARD_BUTTON_CLICKED",
    "WATCHED_REWARDED_AD",
    "REWARDED_AD_CLOSED",
    "SHOP_PANEL_OPEN_THROUGH_BANNER",
    "VELLORA_MONEY_PURCHASE_BUTTON_CLICKED",
    "SEARCH_BUTTON_CLICKED",
    "ADD_VELLORA_MONEY_BUTTON_CLICKED",
    "ADD_VELLORA_COIN_BUTTON_CLICKED",
    "PLAYER_PROFILE_PANEL_OPEN",
    "FEED_PANEL_OPEN",
    "SOCIAL_PANEL_OPEN",
    "PURCHASE_VELLORA_MONEY_POPUP_VISIBLE",
    "GENDER_SELECTED",
    "IAP_PURCHASE_DONE_POPUP_VISIBLE",
};

// Builds the converted list in table order, which keeps each index equal to its event value.
std::vector<std::string> LowerCaseNames() {
    std::vector<std::string> names;
    names.reserve(Identifiers.size());
    for (std::string_view identifier : Identifiers) {
        std::string name(identifier);
        for (char& c : name) {
            // Only A to Z change; digits, underscores and letters already in lower case stay as
            // they are. "Feed_TUTORIAL_BEGIN" becomes "feed_tutorial_begin", and the 3 in
            // "COMPLETED_3_DAILY_SESSIONS" is kept.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

const std::vector<std::string>& QAnalyticsConstants::eventNames() {
    // A function-local static is built on the first call and lives until the program ends, so
    // references handed out by this method and by GetEventName stay valid between calls.
    static const std::vector<std::string> names = LowerCaseNames();
    return names;
}

// QAnalyticsController::SendEvent also uses this count as its upper bound before it sends an
// event.
int QAnalyticsConstants::NoOfEvents() { return static_cast<int>(eventNames().size()); }

const std::string& QAnalyticsConstants::GetEventName(int event) {
    // Static because the method returns a reference, which must outlive the call even when no
    // event matches.
    static const std::string none;
    // Valid numbers run from 0 to 77: 77 gives "iap_purchase_done_popup_visible", while -1 and 78
    // give the empty text. Testing for negatives first also keeps the cast below from turning one
    // into a huge index.
    if (event < 0 || event >= NoOfEvents()) return none;
    return eventNames()[static_cast<std::size_t>(event)];
}

}  // namespace vellora
