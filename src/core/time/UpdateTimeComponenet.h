#pragma once
#include <cstdint>

#include "core/time/TimeController.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace vellora {

// A label that follows one countdown timer and shows its remaining time in the compact form.
class UpdateTimeComponenet : public engine::Component {
public:
    engine::Ref<TimeController> timeController;
    engine::Ref<engine::Text> timerText;
    engine::Event<> OnTimeComplete;
    std::uint64_t waitTimeInSeconds = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnProgress(std::uint64_t start, std::uint64_t wait);

    engine::Subscription completed_;
    engine::Subscription progress_;
};

}  // namespace vellora
