#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "shell/radial/RadialLayoutController.h"

namespace vellora {

// Fills a radial carousel from its lists when it starts: each button logs its caption when pressed.
class RadialLayoutTester : public engine::Component {
public:
    engine::Ref<RadialLayoutController> controller;
    std::vector<std::string> captions;
    std::vector<std::string> sprites;
    bool showCaptions = true;

protected:
    void Start() override;
};

}  // namespace vellora
