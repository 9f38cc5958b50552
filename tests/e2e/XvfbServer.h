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

private:
    pid_t pid_ = -1;
    std::string display_;
    std::filesystem::path framebuffer_;
};

}  // namespace e2e
