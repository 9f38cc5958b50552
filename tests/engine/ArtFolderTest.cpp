// Every picture of the game's art folder parses and draws something, with its palette slots filled.
#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/art/SvgSource.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace {

const std::filesystem::path ArtFolder = std::filesystem::path(VELLORA_SOURCE_DIR) / "data/art";

class ArtFolderTest : public testsupport::EngineTest {};

TEST_F(ArtFolderTest, EveryPictureParsesAndDrawsSomething) {
    // Checked first because the directory iterator throws when the folder does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(ArtFolder)) << ArtFolder;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(ArtFolder)) {
        // The extension is compared exactly, so a file ending in ".SVG" would be passed over.
        if (item.is_regular_file() && item.path().extension() == ".svg") files.push_back(item.path());
    }
    // Directory order is unspecified; sorting makes each run visit the files in the same order.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    auto offscreen = engine::Renderer::CreateOffscreen(96, 96);
    // Taken before the move: ownership passes to the engine, but the renderer object stays where
    // it is, so the reference remains valid.
    engine::Renderer& renderer = *offscreen;
    engine->SetRenderStage(std::move(offscreen));
    auto& image = testsupport::Place(testsupport::ScreenRoot(TestScene(), "Canvas"), "Picture", {16, 16, 64, 64})
                      .AddComponent<engine::Image>();
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        testsupport::LogCapture log;
        std::map<std::string, engine::Color> colors;
        try {
            const engine::SvgSource source = engine::SvgSource::Read(file);
            // Each slot the picture declares gets the same half grey, so none is left unfilled.
            for (const auto& slot : source.Slots()) colors[slot] = {0.5f, 0.5f, 0.5f, 1};
        } catch (const std::runtime_error& error) {
            // A non-fatal failure, so one unreadable file does not keep the rest from being
            // checked.
            ADD_FAILURE() << error.what();
            continue;
        }
        image.SetArtFile(file.string());
        image.SetSlotColors(colors);
        engine::Pixels pixels = renderer.ReadPixels();
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        EXPECT_TRUE(std::any_of(pixels.rgb.begin(), pixels.rgb.end(), [](std::uint8_t value) { return value != 0; }));
    }
}

}  // namespace
