#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"

namespace vellora {

// A numbered countdown that survives a restart: status, start stamp and wait live in the stored settings under
// keys formed from the id. A polling routine checks it once a second and announces progress and completion.
class TimeController : public engine::Component {
public:
    enum class TimeStatus { Empty = 0, NotStarted = 1, InProgress = 2, Completed = 3, Cancelled = 4 };
    // The ids used through TimeManager; the post queue uses 100 + slot index.
    enum class TimeControllersEnums { InviteManagerResetTimer = 0, TagManagerResetTimer = 1, DailyRewardTimer = 2 };

    TimeController() = default;
    explicit TimeController(int id) : Id(id) {}

    int Id = -1;
    engine::Event<int> StartedCallback;
    engine::Event<int, std::uint64_t, std::uint64_t> InProgressCallback;  // id, start ticks, wait ms
    engine::Event<int> CompletedCallback;
    engine::Event<int> CancelledCallback;

    TimeStatus Status() const;
    void SetStatus(TimeStatus status);
    std::uint64_t StartTime() const;
    void SetStartTime(std::uint64_t ticks);
    std::uint64_t WaitTime() const;
    void SetWaitTime(std::uint64_t milliseconds);

    void Init(int id);
    void Init();
    void Create(std::uint64_t startTime, std::uint64_t waitTime);
    void StartTimer();
    void Cancel();
    void Checker();

    bool IsTimerRunning() const { return isTimerRunning_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Poll();

    bool isTimerRunning_ = false;
    // Polling was asked for; it comes back when a deactivated timer is shown again.
    bool pollingWanted_ = false;
};

}  // namespace vellora
