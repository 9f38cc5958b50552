#pragma once
#include <memory>

#include "core/devtools/IDManagerData.h"
#include "engine/Component.h"

namespace vellora {

// The id allocator's stress trial: 1,000 ids made, the listed ones found, ids 0 to 999 deleted and what is left
// found again, every step logged.
class TestingIDManager : public engine::Component {
public:
    std::shared_ptr<IDManagerData> IdManagerData;
    // Run the trial when the component starts.
    bool testIDManager = false;

    void RunTrial();

protected:
    void Start() override;
};

}  // namespace vellora
