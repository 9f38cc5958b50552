#pragma once
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace vellora {

// The settings entry that reopens the consent dialog, shown only in the European Economic Area (or where the
// region cannot be told): when it starts, from this run's known region, else from a question of its own
// (GeoIpLocation::CheckEEAStatus); until that answers the entry keeps its built state.
class GDPRSettingsManager : public engine::Component {
public:
    engine::Ref<engine::Node> GDPRPanel;

    // The entry's button: the consent dialog, dismissible, with no follow-up.
    void ButtonClick();

protected:
    void Start() override;
};

}  // namespace vellora
