#pragma once
#include "core/util/Corvanta.h"

namespace vellora {

// The fixed moments announced on the event bus. The numbers are stored in tutorial data; never renumber.
enum class EVENTS : int {
    NONE = -1,
    ON_TOP_SELECTED = 0,
    ON_BOTTOM_SELECTED = 1,
    ON_SHOES_SELECTED = 2,
    ON_CAPTION_SELECTED = 3,
    ON_TRAVEL_COUNTRY_SELECTED = 4,
    ON_TRAVEL_PHOTO_SELECTED = 5,
    ON_MEME_TOPIC_SELECTED = 6,
    ON_MEME_TEMPLATE_SELECTED = 7,
    ON_MEME_SELECTED = 8,
    ON_SKIP_TUTORIAL = 9,
    ON_UPLOADED_POST_BACK_BUTTON_CLICKED = 10,
    ON_UPLOAD_PANEL_VISIBLE = 11,
    ON_FOOD_BITE = 12,
    ON_BACK_BUTTON_CLICKED = 13,
};

}  // namespace vellora
