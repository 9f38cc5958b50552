#pragma once
#include <filesystem>
#include <memory>

#include "TestEngine.h"
#include "core/services/Global.h"
#include "platform/contentpacks/ContentPacks.h"
#include "platform/contentpacks/LocalContentPacks.h"

namespace vellora::testing {

// The tests' content packs: the fixture pack "FixturePack" ("star", a picture; "lost", a picture whose file is
// missing; "hello", a sound), served by the local service, and the content flags as a launch leaves them.
class ContentTest : public testsupport::EngineTest {
protected:
    static inline const std::filesystem::path FixturePacks =
        std::filesystem::path(VELLORA_SOURCE_DIR) / "tests/platform/contentpacks/packs";

    ContentTest() { ResetFlags(); }
    ~ContentTest() override { ResetFlags(); }

    static void ResetFlags() {
        Global::isRemoteAssetsLoaded = false;
        Global::isAlreadyFatchedDownloadSize = false;
    }

    std::shared_ptr<platform::LocalContentPacks> packs =
        scope.Use<platform::ContentPacks>(std::make_shared<platform::LocalContentPacks>(FixturePacks));
};

}  // namespace vellora::testing
