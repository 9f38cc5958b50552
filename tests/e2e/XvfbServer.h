#pragma once
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

// A virtual X server on a display number it picks itself, whose screen is kept in a file (XWD format) so a
// test can look at what was drawn. Stopped when the object goes.
class XvfbServer {
public:
    XvfbServer(int width, int height, const std::filesystem::path& folder);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"
    const std::string& Display() const { return display_; }

    // The colour of every pixel of the screen, 0xRRGGBB, row by row from the top.
    struct Screen {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };
    Screen Capture() const;

    // A window shown on the screen, as the desktop sees it.
    struct Window {
        std::string title;
        int x = 0;  // on the screen
        int y = 0;
        int width = 0;
        int height = 0;
        int iconWidth = 0;  // of the first icon it offers; 0 when it offers none
        int iconHeight = 0;
    };
    // The top-level windows shown now.
    std::vector<Window> Windows() const;

private:
    pid_t pid_ = -1;
    std::string display_;
    std::filesystem::path framebuffer_;
};

}  // namespace e2e
