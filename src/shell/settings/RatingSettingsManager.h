#pragma once
#include <string>

#include "engine/Component.h"
#include "platform/mobile/RatingDialog.h"

namespace vellora {

// The settings screen's rate button: the native rating dialog with the game's own texts, or the store page when
// the dialog will not be shown again.
class RatingSettingsManager : public engine::Component {
public:
    // The game's package id is configuration, read under PackageIdKey.
    static constexpr const char* PackageIdKey = "app.package_id";
    static constexpr const char* DefaultPackageId = "com.corvanta.vellora";
    static constexpr const char* StorePagePrefix = "market://details?id=";

    // The game's store page: StorePagePrefix followed by the package id.
    static std::string GooglePlayStoreURL();
    static const platform::RatingDialogTexts& DialogTexts();

    void RateGame();
    // Reports the answer. An answer the dialog does not define is logged and changes nothing.
    static void RatingCallback(platform::RatingAnswer answer);
};

}  // namespace vellora
