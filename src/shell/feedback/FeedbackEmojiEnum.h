#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vellora {

// The five faces a player rates the game with, unhappiest first. The names are posted in feedback records.
enum class FeedbackEmojiEnum : std::int32_t { HateIt = 0, Okayish = 1, ItsGood = 2, LikeIt = 3, LoveIt = 4 };

inline constexpr int FeedbackEmojiCount = 5;
inline constexpr std::array<FeedbackEmojiEnum, FeedbackEmojiCount> FeedbackEmojis{
    FeedbackEmojiEnum::HateIt, FeedbackEmojiEnum::Okayish, FeedbackEmojiEnum::ItsGood, FeedbackEmojiEnum::LikeIt,
    FeedbackEmojiEnum::LoveIt};

// Faces up to ItsGood are unhappy: they lead to the feedback forms rather than to the store page.
inline constexpr bool IsUnhappy(FeedbackEmojiEnum face) { return face <= FeedbackEmojiEnum::ItsGood; }

inline std::string FeedbackEmojiName(FeedbackEmojiEnum face) {
    static constexpr const char* names[] = {"HateIt", "Okayish", "ItsGood", "LikeIt", "LoveIt"};
    return names[static_cast<int>(face)];
}

// The face of number `index`; none outside 0 to 4.
inline std::optional<FeedbackEmojiEnum> FeedbackEmojiAt(int index) {
    if (index < 0 || index >= FeedbackEmojiCount) return std::nullopt;
    return static_cast<FeedbackEmojiEnum>(index);
}

}  // namespace vellora
