#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace vellora {

// The developer panel's view, which lies on the page that opens it (the settings panel) and goes with it: once
// that page has hidden, the panel hides at once, so the page opens on itself next time.
class DeveloperPanel : public engine::Component {
public:
    static constexpr const char* ViewName = "DeveloperPanel";

    std::string category = "MainMenu";

protected:
    void Awake() override;

private:
    engine::Subscription pageHidden_;
};

}  // namespace vellora
