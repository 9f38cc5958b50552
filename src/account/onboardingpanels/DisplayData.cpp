/*
 * Copies both choices into their labels on every Update, so a later change of either generator's
 * choice shows without an event.
 */
#include "account/onboardingpanels/DisplayData.h"

namespace vellora {

void DisplayData::Update() {
    if (!usernameGenerator || !bioGenerator) return;
    const std::string& chosenName = usernameGenerator->selectedUsername;
    const std::string& chosenBio = bioGenerator->selectedBio;
    // A single blank means not chosen yet.
    if (chosenName == " " || chosenBio == " ") return;
    if (username) username->SetText(chosenName);
    if (bio) bio->SetText(chosenBio);
}

}  // namespace vellora
