#pragma once

namespace vellora {

// The views of the welcome screen, all of the category "WelcomeScreen". The scene registers one node under each
// name; the gate and the sign-in coordinator switch them (hiding instantly, showing with the animation).
struct WelcomeViews {
    static constexpr const char* Category = "WelcomeScreen";
    static constexpr const char* LoginPanel = "LoginPanel";
    static constexpr const char* SignUpPanel = "SignUpPanel";
    static constexpr const char* ForgetPasswordPanel = "ForgetPasswordPanel";
    static constexpr const char* GenderSelectionPanel = "GenderSelectionPanel";
    static constexpr const char* GenreSelectionPanel = "GenreSelectionPanel";
    static constexpr const char* UsernameSelectionPanel = "UsernameSelectionPanel";
    static constexpr const char* BioSelectonPanel = "BioSelectonPanel";
    static constexpr const char* AnonymousReminderPanel = "AnonymousReminderPanel";
    static constexpr const char* CloudDataSyncPanel = "CloudDataSyncPanel";
};

}  // namespace vellora
