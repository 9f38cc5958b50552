#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/mobile/RatingDialog.h"

namespace vellora {

class VLSettingsManager;

// The rating prompt with the package's own texts: offered when a level-up panel closes, or forced from a
// control. The answer reports itself and takes effect: a refusal or a rating switches further requests off for
// good, a rating opens the store page, a wish to give feedback opens the feedback form.
class RatingSystem : public engine::Component {
public:
    // Whose feedback action a "feedback" answer runs.
    engine::Ref<VLSettingsManager> SettingsManager;

    // Only when the package allows another request.
    void RequestRateGame();
    // Regardless of the package's allowance; then reports the rate button.
    void ForceRateGame();
    // An answer the dialog does not define is logged and ignored.
    void RatingCallback(platform::RatingAnswer answer);

private:
    void ShowDialog();
    static void Apply(platform::RatingAnswer answer, VLSettingsManager* settings);
};

}  // namespace vellora
