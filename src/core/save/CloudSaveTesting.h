#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace vellora {

// Developer viewer of a save file: on start, shows the record of the configured file ("dev.cloud_save_file")
// as indented JSON and logs it compactly.
class CloudSaveTesting : public engine::Component {
public:
    std::string cloudSaveFile;
    engine::Ref<engine::Text> inputField;

protected:
    void Start() override;
};

}  // namespace vellora
