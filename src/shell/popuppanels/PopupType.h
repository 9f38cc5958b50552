/*
 * Numbers the popup kinds from 0 to 27 without gaps, so that a kind's value doubles as its
 * position in a table. PopupTypeNames is indexed that way here, and VLPopupPanelData keeps its
 * entries in the same order. IsPopupType is the test to make before using a kind as an index,
 * since an enum with a fixed underlying type can hold any 32-bit number.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/data/EnumName.h"

namespace vellora {

// The kinds of popup the two general popup panels show.
enum class PopupType : std::int32_t {
    // The values must stay gapless. A new kind takes the next number and also needs a row in
    // PopupTypeNames and a higher PopupTypeCount.
    SelfieNotReady = 0,
    MemeNotReady = 1,
    QuestNotReady = 2,
    TravelNotReady = 3,
    GoldRewardNotReady = 4,
    Locked = 5,
    StartReward = 6,
    RewardCompletedWithGold = 7,
    Info = 8,
    QuestProgressStatus = 9,
    NotEnoughGold = 10,
    NotEnoughSilver = 11,
    BoostPopup = 12,
    RewardCompletedWithoutGold = 13,
    BuySilver = 14,
    BuyTravelPhoto = 15,
    StoryPopup = 16,
    GalleryStorageFull = 17,
    GalleryStorageFullWarning = 18,
    WardrobeItemNotAvailable = 19,
    WardrobeItemNotPurchased = 20,
    BoostPopupWithoutAds = 21,
    InviteFriends = 22,
    Invoice = 23,
    DeveloperMessage = 24,
    PremiumReward = 25,
    LevelUpPanel = 26,
    SarcasmModeMessage = 27,
};

// Kept by hand as the last value plus one (27 + 1). It bounds the range checks below and sizes the
// entry array of VLPopupPanelData.
inline constexpr int PopupTypeCount = 28;

// PopupTypeName picks a row by position, not by search, so row 5 has to be Locked, whose value is
// 5.
inline constexpr EnumName<PopupType> PopupTypeNames[] = {
    {PopupType::SelfieNotReady, "SelfieNotReady"},
    {PopupType::MemeNotReady, "MemeNotReady"},
    {PopupType::QuestNotReady, "QuestNotReady"},
    {PopupType::TravelNotReady, "TravelNotReady"},
    {PopupType::GoldRewardNotReady, "GoldRewardNotReady"},
    {PopupType::Locked, "Locked"},
    {PopupType::StartReward, "StartReward"},
    {PopupType::RewardCompletedWithGold, "RewardCompletedWithGold"},
    {PopupType::Info, "Info"},
    {PopupType::QuestProgressStatus, "QuestProgressStatus"},
    {PopupType::NotEnoughGold, "NotEnoughGold"},
    {PopupType::NotEnoughSilver, "NotEnoughSilver"},
    {PopupType::BoostPopup, "BoostPopup"},
    {PopupType::RewardCompletedWithoutGold, "RewardCompletedWithoutGold"},
    {PopupType::BuySilver, "BuySilver"},
    {PopupType::BuyTravelPhoto, "BuyTravelPhoto"},
    {PopupType::StoryPopup, "StoryPopup"},
    {PopupType::GalleryStorageFull, "GalleryStorageFull"},
    {PopupType::GalleryStorageFullWarning, "GalleryStorageFullWarning"},
    {PopupType::WardrobeItemNotAvailable, "WardrobeItemNotAvailable"},
    {PopupType::WardrobeItemNotPurchased, "WardrobeItemNotPurchased"},
    {PopupType::BoostPopupWithoutAds, "BoostPopupWithoutAds"},
    {PopupType::InviteFriends, "InviteFriends"},
    {PopupType::Invoice, "Invoice"},
    {PopupType::DeveloperMessage, "DeveloperMessage"},
    {PopupType::PremiumReward, "PremiumReward"},
    {PopupType::LevelUpPanel, "LevelUpPanel"},
    {PopupType::SarcasmModeMessage, "SarcasmModeMessage"},
};

// The kind's name, or its number when it is none of the kinds.
inline std::string PopupTypeName(PopupType type) {
    // A value outside the table is printed as a number, so 40 gives "40" and can still be logged.
    const auto index = static_cast<std::int32_t>(type);
    if (index >= 0 && index < PopupTypeCount) return std::string(PopupTypeNames[index].name);
    return std::to_string(index);
}

inline bool IsPopupType(PopupType type) {
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < PopupTypeCount;
}

}  // namespace vellora
