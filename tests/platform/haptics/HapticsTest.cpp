/*
 * Sends haptic requests to LocalHaptics and reads back its records, which hold the type, frame,
 * time and whether the device felt the request. The second test goes through the shared
 * Haptics::Current instance and switches haptic support off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "TestEngine.h"
#include "platform/haptics/LocalHaptics.h"

namespace platform {
namespace {

class HapticsTest : public testsupport::EngineTest {};

TEST_F(HapticsTest, EveryRequestIsRecordedWithItsTypeAndTime) {
    LocalHaptics haptics;
    const HapticType all[] = {HapticType::Selection,    HapticType::Success,      HapticType::Warning,
                              HapticType::Failure,      HapticType::LightImpact,  HapticType::MediumImpact,
                              HapticType::HeavyImpact,  HapticType::RigidImpact,  HapticType::SoftImpact};
    Frames(3);
    haptics.Vibrate();
    for (auto type : all) {
        // This moves the clock without running a frame, so each record gets a time of its own
        // while the frame stays at 3.
        clock->AdvanceSeconds(1);
        haptics.PlayHaptic(type);
    }

    ASSERT_EQ(haptics.Records().size(), 1 + std::size(all));
    // A plain vibration has no haptic type. It takes the first record, so the typed requests are
    // found one index later in the loop below.
    EXPECT_EQ(haptics.Records()[0].type, std::nullopt);
    for (std::size_t i = 0; i < std::size(all); ++i) {
        const auto& record = haptics.Records()[i + 1];
        EXPECT_EQ(record.type, all[i]);
        EXPECT_TRUE(record.felt);
        EXPECT_EQ(record.frame, 3);
        // Ticks are 100 nanoseconds, 10,000,000 to the second. The first typed request comes one
        // second after the vibration and the ninth comes nine seconds after it.
        EXPECT_EQ(record.utcTicks, haptics.Records()[0].utcTicks + static_cast<std::int64_t>(i + 1) * 10'000'000);
    }
}

TEST_F(HapticsTest, ADeviceWithoutHapticsFeelsOnlyThePlainVibration) {
    auto haptics = scope.Use<Haptics>(std::make_shared<LocalHaptics>());
    haptics->SetSupported(false);
    EXPECT_FALSE(Haptics::Current().IsSupported());
    Haptics::Current().PlayHaptic(HapticType::HeavyImpact);
    Haptics::Current().Vibrate();

    // An unsupported haptic is still recorded, only with felt set to false.
    ASSERT_EQ(haptics->Records().size(), 2u);
    EXPECT_FALSE(haptics->Records()[0].felt);
    EXPECT_TRUE(haptics->Records()[1].felt);
    Haptics::Reset();
    // The local shared pointer keeps the old object alive, so a newly made instance cannot reuse
    // its address and the comparison is meaningful.
    EXPECT_NE(&Haptics::Current(), haptics.get());
}

}  // namespace
}  // namespace platform
