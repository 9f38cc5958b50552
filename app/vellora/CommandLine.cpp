/*
 * Turns the program's arguments into an Options value, or throws CommandLineError. Parse walks the
 * arguments once, with TakeValue consuming the word after an option that needs one. The three path
 * options are held aside until the loop ends, because the device folder and the services database
 * default to places inside the data folder, which may be named after them. DefaultDataDir reads
 * the environment only when --data-dir was not given. Usage is separate text, so an option added
 * to Parse does not appear there by itself.
 */
#include "CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace vellora {

namespace {
// Leaves `index` on the value, so that the caller's own ++i steps past it: with "--scene Town" at
// 1 and 2, index 1 returns "Town" and becomes 2. A value that starts with a dash is taken as it
// stands, which is how --script can accept "-".
std::string TakeValue(int argc, const char* const argv[], int& index) {
    std::string option = argv[index];
    if (index + 1 >= argc) throw CommandLineError("option " + option + " needs a value");
    std::string value = argv[++index];
    if (value.empty()) throw CommandLineError("option " + option + " needs a value that is not empty");
    return value;
}
}  // namespace

Options CommandLine::Parse(int argc, const char* const argv[]) {
    Options options;
    // Unset means the option was absent. When an option is repeated, the last value wins.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> deviceDir;
    std::optional<std::filesystem::path> servicesDb;
    // Kept apart from options.headless because --script sets that flag too, and only a --headless
    // that was typed may clash with --window.
    bool askedHeadless = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // Returns before the data folder is resolved, so help works without HOME. The paths stay
        // empty then, and arguments after --help are not checked.
        if (argument == "--help") {
            options.help = true;
            return options;
        } else if (argument == "--headless") {
            options.headless = true;
            askedHeadless = true;
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--data-dir") {
            dataDir = TakeValue(argc, argv, i);
        } else if (argument == "--device") {
            deviceDir = TakeValue(argc, argv, i);
        } else if (argument == "--services") {
            servicesDb = TakeValue(argc, argv, i);
        } else if (argument == "--scene") {
            options.scene = TakeValue(argc, argv, i);
        } else if (argument == "--script") {
            options.script = TakeValue(argc, argv, i);
            options.headless = true;
        } else if (argument.starts_with("-")) {
            throw CommandLineError("unknown option " + std::string(argument));
        } else {
            throw CommandLineError("unexpected argument " + std::string(argument));
        }
    }
    // Settled after the loop so that the order of the options does not matter: --script and
    // --window, either way round, end with the script set and headless false.
    if (options.window) {
        if (askedHeadless) throw CommandLineError("--window and --headless cannot go together");
        options.headless = false;
    }
    options.dataDir = dataDir ? *dataDir : DefaultDataDir();
    // Only the default can be empty here, since TakeValue refuses an empty --data-dir. A data
    // folder is required even when --device and --services are both given, because config.json is
    // placed in it.
    if (options.dataDir.empty()) {
        throw CommandLineError("no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
    }
    // With only "--data-dir /tmp/v" these become /tmp/v/device and /tmp/v/services.db. A path
    // given by its own option is used unchanged and is not joined to the data folder.
    options.deviceDir = deviceDir ? *deviceDir : options.dataDir / "device";
    options.servicesDb = servicesDb ? *servicesDb : options.dataDir / "services.db";
    options.configFile = options.dataDir / "config.json";
    return options;
}

std::filesystem::path CommandLine::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME counts as unset, and HOME is tried next.
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "vellora";
    const char* home = std::getenv("HOME");
    // An empty HOME would give the relative path .local/share/vellora, under whatever the working
    // directory is, so it counts as unset.
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vellora";
    return {};
}

std::string CommandLine::Usage() {
    return "Usage: vellora [OPTION]...\n"
           "Plays Vellora in a 540 x 960 window when a display is present, headless otherwise.\n"
           "\n"
           "  --help             show this text and exit\n"
           "  --headless         run without a window, until interrupted (SIGINT or SIGTERM)\n"
           "  --data-dir DIR     the player's data folder (default: $XDG_DATA_HOME/vellora, else\n"
           "                     ~/.local/share/vellora), holding device/, services.db and config.json\n"
           "  --device DIR       this device's folder (default: DIR/device of the data folder)\n"
           "  --services DB      the local online services' database (default: services.db of the data folder)\n"
           "  --scene NAME       start in the scene NAME instead of the first scene\n"
           "  --script FILE|-    run headless, driven by the commands in FILE (- for standard input)\n"
           "  --window           with --script: run the script in the window, with sound\n"
           "\n"
           "Script commands, one a line (blank lines and lines starting with # are skipped):\n"
           "  tap PATH               tap the node at PATH and run one frame\n"
           "  drag PATH DX DY        press at the centre of the node at PATH, move DX, DY canvas units (y up)\n"
           "                         over 10 frames and release (DY < 0 at a list's top pulls it to refresh)\n"
           "  type PATH TEXT         type TEXT into the node at PATH and run one frame\n"
           "  frames N               run N frames of 1/60 s\n"
           "  wait SECONDS           run frames of 1/60 s until SECONDS have passed\n"
           "  clock +SECONDS         move the device clock SECONDS ahead\n"
           "  expect-text PATH TEXT  check that the active node at PATH shows TEXT exactly\n"
           "  screenshot FILE        save the screen as a PNG picture\n"
           "  tree                   print every active node as one line of JSON\n"
           "  sounds                 print what was asked to play since the last sounds, as one line of JSON\n"
           "  quit                   end the run\n"
           "PATH is the node's scene path (Screen/Panel/Button); write it in double quotes when a name holds\n"
           "spaces (\\\" and \\\\ inside). TEXT is the rest of the line as it stands.\n"
           "\n"
           "Exit status: 0 done, 1 a failed expect-text or a failure to start, 2 a bad option or script line.\n";
}

}  // namespace vellora
