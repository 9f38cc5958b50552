/*
 * Starts an X server as a child process, learns from a pipe which display number it took, and
 * stops it when the object goes. The constructor returns only once that number has arrived, so the
 * other methods can count on a server that accepts clients. Its screen is then looked at in two
 * independent ways: Capture decodes the framebuffer file the server keeps in the folder, while
 * Windows connects as an ordinary X client and queries the window tree. Neither keeps anything
 * between calls, so a test can poll them until the picture it waits for appears.
 */
#include "XvfbServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {
// The cast through unsigned char keeps a byte of 0x80 or more from being sign-extended over its
// neighbours. The caller must make sure that four bytes exist from `at` on.
std::uint32_t BigEndian32(const std::string& data, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The number of zero bits below the mask's lowest set bit: 0xFF0000 gives 16, 0xFF gives 0. An
// empty mask gives 0 too, as the loop needs a set bit to look for.
int Shift(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
}  // namespace

// A constructor that throws gets no destructor call, so each failure path here closes the pipe and
// reaps the child itself.
XvfbServer::XvfbServer(int width, int height, const std::filesystem::path& folder)
    : framebuffer_(folder / "Xvfb_screen0") {
    int fds[2];
    // Both ends close on exec; the server gets the write end as descriptor 3, the number passed to
    // -displayfd.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string log = (folder / "xvfb.log").string();
    std::vector<std::string> argv = {"Xvfb", "-displayfd", "3", "-screen", "0", screen,
                                     "-fbdir", folder.string(), "-nolisten", "tcp", "-br"};
    std::vector<char*> args;
    // These pointers lead into the strings of argv, which must stay unchanged until the spawn is
    // done.
    for (auto& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    int failed = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a server that exits early ends the pipe, and
    // the read below returns 0 instead of waiting out the deadline.
    close(fds[1]);
    // posix_spawnp returns the error number itself, hence strerror(failed) rather than errno.
    if (failed) {
        close(fds[0]);
        pid_ = -1;
        throw std::runtime_error(std::string("cannot start Xvfb (install xvfb): ") + std::strerror(failed));
    }
    // Xvfb writes the display number it took once it accepts clients.
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd fd{fds[0], POLLIN, 0};
        // The short timeout lets the loop look at its deadline again at least about every 100 ms.
        if (poll(&fd, 1, 100) <= 0) continue;
        char buffer[32];
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    // The newline marks the number as complete, since a read may deliver only part of it. Without
    // one the child is killed and reaped first, then its log becomes the error text.
    if (number.find('\n') == std::string::npos) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        throw std::runtime_error("Xvfb did not start: " + text);
    }
    display_ = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer() {
    // kill with a pid of -1 would signal every process the user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Up to 50 waits of 20 ms give the server about a second to exit by itself before SIGKILL.
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

XvfbServer::Screen XvfbServer::Capture() const {
    std::ifstream in(framebuffer_, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixed part of an XWD header is 25 fields of 4 bytes; the offsets below are field index
    // times 4.
    if (data.size() < 100) throw std::runtime_error("no framebuffer file at " + framebuffer_.string());
    std::uint32_t headerSize = BigEndian32(data, 0);
    Screen screen;
    screen.width = static_cast<int>(BigEndian32(data, 4 * 4));
    screen.height = static_cast<int>(BigEndian32(data, 5 * 4));
    std::uint32_t byteOrder = BigEndian32(data, 7 * 4);
    std::uint32_t bitsPerPixel = BigEndian32(data, 11 * 4);
    std::uint32_t bytesPerLine = BigEndian32(data, 12 * 4);
    std::uint32_t masks[3] = {BigEndian32(data, 14 * 4), BigEndian32(data, 15 * 4), BigEndian32(data, 16 * 4)};
    std::uint32_t colours = BigEndian32(data, 19 * 4);
    if (bitsPerPixel != 32) throw std::runtime_error("unexpected framebuffer depth");
    // The pixels follow the header and a colour map of 12 bytes an entry: a header of 160 bytes
    // and 256 colours put them at 160 + 3072 = 3232.
    std::size_t start = headerSize + colours * 12;
    if (data.size() < start + static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(screen.height)) {
        throw std::runtime_error("framebuffer file too short");
    }
    screen.pixels.reserve(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height));
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 4;
            auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])); };
            // The header is big-endian throughout, but pixels have the byte order it names, 0
            // meaning least significant byte first.
            std::uint32_t value = byteOrder == 0 ? byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24
                                                 : BigEndian32(data, at);
            std::uint32_t rgb = 0;
            // Red, green and blue are appended in turn: with masks 0xFF0000, 0xFF00 and 0xFF, the
            // value 0x123456 grows as 0x12, 0x1234, 0x123456.
            for (std::uint32_t mask : masks) rgb = rgb << 8 | ((value & mask) >> Shift(mask) & 0xFFu);
            screen.pixels.push_back(rgb);
        }
    }
    return screen;
}

std::vector<XvfbServer::Window> XvfbServer::Windows() const {
    ::Display* display = XOpenDisplay(display_.c_str());
    if (!display) throw std::runtime_error("cannot connect to " + display_);
    const ::Window root = DefaultRootWindow(display);
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False), text = XInternAtom(display, "UTF8_STRING", False);
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    // The first `length` 32-bit units of a property of `window` (as numbers, or as characters); empty when it
    // has none.
    auto property = [&](::Window window, Atom which, Atom type, long length) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        std::string characters;
        const int read =
            XGetWindowProperty(display, window, which, 0, length, False, type, &actual, &format, &count, &left, &data);
        if (read == Success && data) {
            // Xlib hands out 32-bit items as an array of longs, even where a long has 64 bits.
            if (format == 32) values.assign(reinterpret_cast<unsigned long*>(data),
                                            reinterpret_cast<unsigned long*>(data) + count);
            if (format == 8) characters.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return std::pair{values, characters};
    };
    std::vector<Window> windows;
    ::Window parent = None, rootReturned = None;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &rootReturned, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // Unmapped windows are skipped, so the result can be empty while a program is still
            // starting.
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) {
                continue;
            }
            // The title is cut at 64 units, 256 bytes. The position is relative to the parent,
            // here the root, and so to the screen.
            Window window{property(children[i], name, text, 64).second, attributes.x, attributes.y, attributes.width,
                          attributes.height};
            // An icon's data begins with its width and height, so two units are enough; with
            // fewer, both sizes stay 0.
            if (auto sizes = property(children[i], icon, XA_CARDINAL, 2).first; sizes.size() == 2) {
                window.iconWidth = static_cast<int>(sizes[0]);
                window.iconHeight = static_cast<int>(sizes[1]);
            }
            windows.push_back(window);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return windows;
}

}  // namespace e2e
