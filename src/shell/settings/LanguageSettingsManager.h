#pragma once
#include <cstdint>

namespace vellora {

// The chosen language index, kept on the device. Nothing in the game translates by it yet.
class LanguageSettingsManager {
public:
    static constexpr const char* LanguageKey = "LanguageSettings";

    // The stored index; 0 when none was chosen.
    static std::int32_t Language();
    // Reports the choice and stores it.
    static void SetLanguage(std::int32_t index);
};

}  // namespace vellora
