// SPDX-License-Identifier: GPL-3.0-or-later
// A private X display for end-to-end tests of the window: Xvfb on a display number it picks itself,
// a window manager, and the X clients that find, activate, type into and photograph windows.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace testing_support {

struct RgbFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

namespace xwd {

inline uint32_t bigEndian(const std::string& bytes, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

inline int lowestBit(uint32_t mask)
{
    int shift = 0;
    while (shift < 32 && (mask & (1u << shift)) == 0) ++shift;
    return shift;
}

}  // namespace xwd

// Reads xwd's window dump of a true-colour window with 8 bits a channel and 24 or 32 bits a pixel.
inline bool parseXwd(const std::string& bytes, RgbFrame* frame)
{
    constexpr size_t kHeaderWords = 25;
    if (bytes.size() < kHeaderWords * 4) return false;
    auto field = [&](int index) { return xwd::bigEndian(bytes, static_cast<size_t>(index) * 4); };
    const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const uint32_t masks[3] = {field(14), field(15), field(16)};
    const uint32_t colours = field(19);
    constexpr uint32_t kZPixmap = 2;
    if (format != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0) return false;
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    if (start + size_t(bytesPerLine) * height > bytes.size()) return false;
    frame->width = static_cast<int>(width);
    frame->height = static_cast<int>(height);
    frame->rgb.assign(size_t(width) * height * 3, 0);
    const uint32_t bytesPerPixel = bitsPerPixel / 8;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = start + size_t(y) * bytesPerLine + size_t(x) * bytesPerPixel;
            uint32_t pixel = 0;
            for (uint32_t i = 0; i < bytesPerPixel; ++i) {
                uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
                pixel |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytesPerPixel - 1 - i));
            }
            for (int channel = 0; channel < 3; ++channel) {
                frame->rgb[(size_t(y) * width + x) * 3 + channel] =
                    static_cast<uint8_t>((pixel & masks[channel]) >> xwd::lowestBit(masks[channel]));
            }
        }
    }
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
#else
constexpr bool kSanitizedBuild = false;
#endif

// What a windowed game started by a test needs besides its display: a home and a runtime folder of
// its own (screenshots, the single-instance socket), silent audio, and under LeakSanitizer the
// suppressions for system libraries.
inline std::vector<std::string> windowedGameSettings(const std::string& home, const std::string& runtime)
{
    std::vector<std::string> settings = {
        "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config", "XDG_DATA_HOME=" + home + "/.local/share",
        "XDG_RUNTIME_DIR=" + runtime, "SDL_AUDIODRIVER=dummy",
        "LSAN_OPTIONS=suppressions=" FREECELL_TESTS_DIR "/lsan.supp:print_suppressions=0"};
    if (kSanitizedBuild) {
        // Mesa's driver is unloaded when SDL quits, and what it leaked can then no longer be told
        // apart from the game's own leaks; SDL's software renderer does not load it.
        settings.push_back("SDL_RENDER_DRIVER=software");
        settings.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
    }
    return settings;
}

class XSession {
public:
    // Logs and the window manager's home go into the folder.
    explicit XSession(std::string folder) : folder_(std::move(folder)) {}

    // Xvfb tells the display number it took through a pipe once it accepts clients. The screen is
    // width x height x depth. Keys repeat only after 30 s: a busy machine that holds up xdotool between
    // a key's press and its release must not make a typed key a held one.
    bool startServer(std::string* why, const std::string& screen = "1024x768x24")
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return fail(why, "no pipe");
        bool started = server_.start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp",
                                      "-noreset", "-ardelay", "30000"},
                                     environmentWith({}, {}), folder_ + "/xvfb.log", fds[1]);
        ::close(fds[1]);
        std::string number;
        auto deadline = Clock::now() + milliseconds(60000);
        while (started && number.find('\n') == std::string::npos && Clock::now() < deadline) {
            pollfd entry{fds[0], POLLIN, 0};
            if (::poll(&entry, 1, 200) <= 0) {
                if (!server_.running()) break;
                continue;
            }
            char c = 0;
            if (::read(fds[0], &c, 1) != 1) break;
            number += c;
        }
        ::close(fds[0]);
        if (!started) return fail(why, "Xvfb is not installed");
        if (number.empty() || number.back() != '\n') return fail(why, "Xvfb did not start (see " + folder_ + "/xvfb.log)");
        display_ = ":" + number.substr(0, number.size() - 1);
        return true;
    }

    // Focus, activation and minimising are the window manager's work: without one there is none.
    bool startWindowManager(std::string* why)
    {
        Environment environment = this->environment({"HOME=" + folder_, "XDG_CONFIG_HOME=" + folder_ + "/.config",
                                                     "XDG_CACHE_HOME=" + folder_ + "/.cache"});
        // A configuration of its own: the distribution's binds keys, Print Screen among them.
        const std::string configuration = folder_ + "/openbox-rc.xml";
        std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n"
                                        "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                        "  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>\n"
                                        "  <keyboard></keyboard>\n"
                                        "  <mouse></mouse>\n"
                                        "</openbox_config>\n";
        if (!windowManager_.start({"openbox", "--sm-disable", "--config-file", configuration}, environment,
                                  folder_ + "/openbox.log")) {
            return fail(why, "openbox is not installed (tools/setup.sh installs it)");
        }
        bool ready = pollUntil(
            [&] {
                return client({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") !=
                       std::string::npos;
            },
            milliseconds(60000), milliseconds(200));
        return ready ? true : fail(why, "openbox did not take over the display (see " + folder_ + "/openbox.log)");
    }

    const std::string& display() const { return display_; }

    // The test's environment on this display, with the settings added.
    Environment environment(const std::vector<std::string>& settings = {}) const
    {
        std::vector<std::string> all = settings;
        all.push_back("DISPLAY=" + display_);
        return environmentWith(all, {"WAYLAND_DISPLAY", "XAUTHORITY", "SDL_VIDEODRIVER"});
    }

    CommandResult client(const std::vector<std::string>& arguments, milliseconds limit = milliseconds(30000)) const
    {
        return runCommand(arguments, environment(), limit);
    }

    std::vector<std::string> windowsNamed(const std::string& pattern) const
    {
        std::istringstream lines(client({"xdotool", "search", "--name", pattern}).output);
        std::vector<std::string> windows;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) windows.push_back(line);
        }
        return windows;
    }

    std::string activeWindow() const
    {
        std::string output = client({"xdotool", "getactivewindow"}).output;
        return output.substr(0, output.find('\n'));
    }

    // Raises and focuses the window through the window manager, as a click on it would.
    bool activate(const std::string& window) const
    {
        client({"xdotool", "windowactivate", "--sync", window}, milliseconds(20000));
        return pollUntil([&] { return activeWindow() == window; }, milliseconds(20000));
    }

    // Key events as the keyboard makes them, to the window that has the focus.
    bool pressKeys(const std::vector<std::string>& keys) const
    {
        std::vector<std::string> arguments = {"xdotool", "key", "--delay", "60"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        return client(arguments).status == 0;
    }

    // A click of the first button at a point of the window, as the mouse makes it.
    bool click(const std::string& window, int x, int y) const
    {
        return client({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(x), std::to_string(y),
                       "click", "1"})
                   .status == 0;
    }

    // The first button pressed at one point of the window, carried to another and let go there.
    bool drag(const std::string& window, int fromX, int fromY, int toX, int toY) const
    {
        const std::string midX = std::to_string((fromX + toX) / 2), midY = std::to_string((fromY + toY) / 2);
        return client({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(fromX), std::to_string(fromY),
                       "mousedown", "1", "sleep", "0.1", "mousemove", "--window", window, "--sync", midX, midY,
                       "sleep", "0.1", "mousemove", "--window", window, "--sync", std::to_string(toX),
                       std::to_string(toY), "sleep", "0.1", "mouseup", "1"})
                   .status == 0;
    }

    bool typeText(const std::string& text) const
    {
        return client({"xdotool", "type", "--delay", "60", text}).status == 0;
    }

    // What the window shows, read back from the X server.
    std::optional<RgbFrame> grab(const std::string& window) const
    {
        CommandResult dump = client({"xwd", "-id", window, "-silent"});
        RgbFrame frame;
        if (dump.status != 0 || !parseXwd(dump.output, &frame)) return std::nullopt;
        return frame;
    }

    // The ICCCM state the window manager gives the window: "Normal", "Iconic", or empty.
    std::string windowState(const std::string& window) const
    {
        std::string output = client({"xprop", "-id", window, "WM_STATE"}).output;
        const std::string key = "window state: ";
        size_t at = output.find(key);
        if (at == std::string::npos) return std::string();
        size_t start = at + key.size();
        return output.substr(start, output.find('\n', start) - start);
    }

private:
    static bool fail(std::string* why, const std::string& reason)
    {
        *why = reason;
        return false;
    }

    std::string folder_;
    std::string display_;
    ChildProcess server_;         // declared first, so that it is stopped last
    ChildProcess windowManager_;
};

}  // namespace testing_support
