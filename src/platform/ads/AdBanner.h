#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/ads/LocalAdMediation.h"

namespace engine {
class Node;
}

namespace platform {

// The strip in which LocalAdMediation draws its banners on this machine, across the bottom or the top edge of
// the screen as the banner asks. It shows while a banner is loaded and displayed (the one changed last, when
// several placements are), and is hidden while none is. While it lives it is the mediation's banner view (the
// mediation must outlive it).
class AdBanner : public engine::Component {
public:
    // Set by the scene that builds it: a strip pinned to an edge, active only while it shows a banner.
    engine::Ref<engine::Node> strip;

    // Shows `mediation`'s banners from now on, until this goes.
    void ShowFor(LocalAdMediation& mediation);

protected:
    void OnDestroy() override;

private:
    void Changed(const std::string& placementId, const std::optional<LocalAdMediation::Banner>& banner);
    void Place(BannerPosition position);

    LocalAdMediation* mediation_ = nullptr;
    std::map<std::string, LocalAdMediation::Banner> banners_;
    std::string last_;
};

}  // namespace platform
