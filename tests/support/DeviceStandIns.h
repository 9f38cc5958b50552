#pragma once
#include "core/PlayerCloudData.h"
#include "core/PlayerRecord.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/haptics/Haptics.h"
#include "platform/mobile/Browser.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/mobile/RatingDialog.h"
#include "platform/notifications/CategoryNotificationScheduler.h"
#include "platform/notifications/ChannelNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"

namespace testsupport {

// Puts back the empty defaults of every per-device stand-in and a new player's record, so the next test starts
// from nothing the last one installed.
inline void ResetDeviceStandIns() {
    platform::Settings::Install(nullptr);
    platform::Views::Install(nullptr);
    platform::AudioMixer::Install(nullptr);
    platform::AudioManager::Install(nullptr);
    platform::Haptics::Install(nullptr);
    platform::Browser::Install(nullptr);
    platform::RatingDialog::Install(nullptr);
    platform::MobileServicesRuntime::Install(nullptr);
    platform::CategoryNotificationScheduler::Install(nullptr);
    platform::ChannelNotificationScheduler::Install(nullptr);
    vellora::PlayerRecord::Current().Replace(vellora::PlayerCloudData{});
    vellora::PlayerRecord::Current().ClearChanged();
}

}  // namespace testsupport
