#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace vellora {

class DisplayTime;

// The countdown of an upload-in-progress popup: each time the popup shows, it hands its countdown label to
// whoever counts down on it (the upload boards, the queue) through Shown.
class UploadInProgressPopUpManager : public engine::Component {
public:
    engine::Ref<DisplayTime> displayTime;

    static inline engine::Event<DisplayTime&> Shown;

protected:
    void OnEnable() override;
    // A popup instance is a copy of its template: its countdown, and the texts that countdown writes to, are
    // the copy's own.
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
