#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vellora {

// A countdown label that updates itself once a second from a start stamp and a wait, in one line or split into
// number and unit labels, with an optional fill image for the elapsed fraction.
class DisplayTime : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> timeAmountText;
    std::vector<engine::Ref<engine::Text>> timeText;
    bool oneLineTime = false;

    void SetupTime(std::uint64_t startTime, std::uint64_t totalWaitTimeMs, engine::Ref<engine::Image> fillImage);
    void PlayTime(std::uint64_t startTime, std::uint64_t totalWaitTimeMs);
    // False, writing nothing, once the wait is over.
    bool ShowTime(std::uint64_t startTime, std::uint64_t totalWaitTimeMs);
    void ShowTime(std::uint64_t waitTimeInSeconds);

    bool IsTimePlaying() const { return _isTimePlaying; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateRoutine();

    bool _isTimePlaying = false;
    engine::RoutineHandle _thisRoutine = 0;
    std::uint64_t _startTime = 0;
    std::uint64_t _totalWaitTimeMs = 0;
    engine::Ref<engine::Image> _fillImage;
};

}  // namespace vellora
