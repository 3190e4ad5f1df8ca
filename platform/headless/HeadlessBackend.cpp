// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted backend. Virtual time moves only while the game sleeps or waits; waiting jumps to the
// next due event. Script commands run when their time (after a wait) or their frame (after a key)
// has come, so the same script on the same device gives the same frames and files.
#include "platform/headless/HeadlessBackend.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/os/device.h"
#include "platform/os/keytable.h"
#include "platform/os/messages.h"
#include "platform/os/png.h"

namespace headless {

namespace {

// Plays a script against the game on a virtual clock. The game's calls to frameBegun, pollInput,
// sleep and waitUntil lead to runDueCommands, which runs lines until one sets resumeAt or
// resumeAtFrame to a later moment; both must be reached before the next line runs. Input lines
// post messages to the queue or go through the window picture's input, while shot and state lines
// write files. A failed write is remembered and turns a successful exit code into 1. Times and
// frames are compared by signed difference, which stays right when the counter wraps.
bool reached(os::DWORD now, os::DWORD when) { return static_cast<int32_t>(now - when) >= 0; }

// These commands, with the key and event ones, make runDueCommands report input and so cut a
// waitUntil short.
bool isPointerInput(Command command)
{
    return command == Command::Tap || command == Command::DoubleTap || command == Command::PointerDown ||
           command == Command::PointerMove || command == Command::PointerUp || command == Command::Wheel ||
           command == Command::Click || command == Command::Touch;
}

void postPointer(os::UINT message, os::WPARAM buttons, int x, int y)
{
    os::postInput(message, buttons, os::MAKELPARAM(x, y));
}

}  // namespace

// The running flag is read from the member, since the parameter has been moved from. With an empty
// script it is false, so runDueCommands neither runs a line nor ends the program.
HeadlessBackend::HeadlessBackend(std::vector<ScriptLine> lines, os::DWORD clockStart)
    : script(std::move(lines)), clock(clockStart), resumeAt(clockStart), running(!script.empty()),
      properties(os::plainDisplayProperties(window::DISPLAY_WIDTH, window::DISPLAY_HEIGHT))
{
    display.assign(size_t(window::DISPLAY_WIDTH) * window::DISPLAY_HEIGHT, 0);
}

// A size of 0 goes back to the plain layout and, by emptying rawMemory, makes displayMemory answer
// the ordinary display buffer.
void HeadlessBackend::setDisplayLayout(const os::GXDisplayProperties& layout, size_t bytes, size_t firstPixelOffset)
{
    properties = bytes == 0 ? os::plainDisplayProperties(window::DISPLAY_WIDTH, window::DISPLAY_HEIGHT) : layout;
    rawMemory.assign(bytes, 0);
    rawFirstPixel = firstPixelOffset;
}

// In a raw layout the first pixel need not be at the start of the block, hence the offset.
uint8_t* HeadlessBackend::displayMemory()
{
    if (!rawMemory.empty()) return rawMemory.data() + rawFirstPixel;
    return reinterpret_cast<uint8_t*>(display.data());
}

// Answers at once without waiting for anybody, so an error report cannot stall a scripted run.
int HeadlessBackend::messageBox(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return 1;
}

void HeadlessBackend::frameBegun()
{
    // Counted before the commands run, so that a line waiting for this very frame runs now.
    ++frameCounter;
    runDueCommands();
}

void HeadlessBackend::pollInput() { runDueCommands(); }

// A sleep of 0 leaves the clock alone but still gives due lines their turn. A longer one lasts its
// full time even if input arrives on the way.
void HeadlessBackend::sleep(os::DWORD milliseconds)
{
    if (milliseconds == 0) {
        runDueCommands();
        return;
    }
    advanceTo(clock + milliseconds, false);
}

// May return before the deadline, with the clock at the moment the input was posted, so that the
// caller can handle it.
void HeadlessBackend::waitUntil(os::DWORD deadline) { advanceTo(deadline, true); }

void HeadlessBackend::advanceTo(os::DWORD target, bool stopOnInput)
{
    for (;;) {
        // Due lines run before the target is tested, so a line due exactly at the target still
        // runs within this call.
        if (runDueCommands() && stopOnInput) return;
        if (reached(clock, target)) return;
        // Jump to the next moment the script waits for, or to the target.
        bool scriptWaitsForTime = running && nextLine < script.size() && reached(frameCounter, resumeAtFrame);
        // From clock 1000 with target 1100 and resumeAt 1040, the clock stops at 1040 for the
        // script and then goes on to 1100. A line that still waits for a frame cannot be hurried
        // by time, so then the clock goes straight to the target.
        if (scriptWaitsForTime && !reached(resumeAt, target) && !reached(clock, resumeAt)) clock = resumeAt;
        else clock = target;
    }
}

bool HeadlessBackend::runDueCommands()
{
    bool posted = false;
    while (running && reached(clock, resumeAt) && reached(frameCounter, resumeAtFrame)) {
        // Reached only when the last wait is over, so a closing wait or key still gets its time or
        // frames. The call ends the process, which is why the line below may index the script.
        if (nextLine >= script.size()) endOfScript();
        // The index moves on before the line runs; takeLastInput relies on this to recognise the
        // last line.
        const ScriptLine& line = script[nextLine++];
        posted = posted || line.command == Command::Press || line.command == Command::Key ||
                 line.command == Command::Event || isPointerInput(line.command);
        runCommand(line);
    }
    return posted;
}

void HeadlessBackend::runCommand(const ScriptLine& line)
{
    switch (line.command) {
        case Command::Wait:
            // Counted from the virtual clock as it stands when the line runs, not from the start
            // of the script.
            resumeAt = clock + line.milliseconds;
            break;
        case Command::Press:
            // As the desktop's keyboard: the legends name its keys again.
            picture.setTouchLegends(false);
            for (const std::string& name : line.names) pressKey(name);
            takeLastInput();
            break;
        case Command::Key:
            picture.setTouchLegends(false);
            for (const std::string& name : line.names) pressKey(name);
            // A key run during frame 10 holds the script until frame 12, so the game can take it
            // and draw before the next line.
            resumeAtFrame = frameCounter + 2;
            break;
        case Command::Event:
            sendEvent(line.names[0]);
            takeLastInput();
            break;
        case Command::Shot:
            // Cleared first, so that a failure does not report the cause of some earlier call.
            errno = 0;
            if (!os::writePng565(line.file, display.data(), window::DISPLAY_WIDTH, window::DISPLAY_HEIGHT)) {
                outputNotWritten(line.file, errno);
            }
            break;
        case Command::Tap:
        case Command::DoubleTap:
        case Command::Click:
        case Command::Touch:
            sendPointer(line);
            resumeAtFrame = frameCounter + 2;
            break;
        case Command::PointerDown:
        case Command::PointerMove:
        case Command::PointerUp:
        case Command::Wheel:
            sendPointer(line);
            takeLastInput();
            break;
        case Command::ShotWindow:
            writeWindowShot(line.file);
            break;
        case Command::State: writeJson(line.file, stateWriter); break;
        case Command::Assist: writeJson(line.file, assistWriter); break;
        case Command::Journal:
            if (journalOpener) journalOpener(line.file);
            break;
    }
}

// Without a writer the file still gets an empty JSON object and a newline.
void HeadlessBackend::writeJson(const std::string& file, const std::function<std::string()>& writer)
{
    const std::string text = (writer ? writer() : std::string("{}")) + "\n";
    int cause = 0;
    if (!os::writeOutputFile(file, std::vector<uint8_t>(text.begin(), text.end()), &cause)) outputNotWritten(file, cause);
}

// The run goes on after a failed write; outputFailed carries the failure to exitProcess. The first
// letter is lowered because the reason follows a colon.
void HeadlessBackend::outputNotWritten(const std::string& file, int cause)
{
    std::string reason = cause != 0 ? std::strerror(cause) : std::string("unknown cause");
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    std::fprintf(stderr, "freecell: cannot write %s: %s\n", file.c_str(), reason.c_str());
    outputFailed = true;
}

void HeadlessBackend::takeLastInput()
{
    // What the last line sent (keys, an event, the pointer) is taken before the end: a close saves.
    if (nextLine >= script.size()) resumeAtFrame = frameCounter + 2;
}

// An unknown name posts nothing and answers false.
bool pressKey(const std::string& name)
{
    const os::PhoneKey* key = os::findPhoneKey(name);
    if (key == nullptr) return false;
    os::postPhoneKey(*key);
    return true;
}

void HeadlessBackend::setWindow(int scale, window::Skin skin, std::shared_ptr<const window::SkinArt> art,
                                std::optional<os::PanelForm> panel)
{
    picture.setArt(std::move(art));
    picture.configure(scale, skin, panel);
}

void HeadlessBackend::sendPointer(const ScriptLine& line)
{
    switch (line.command) {
        case Command::Tap:
        case Command::DoubleTap:
            postPointer(os::WM_LBUTTONDOWN, os::MK_LBUTTON, line.x, line.y);
            postPointer(os::WM_LBUTTONUP, 0, line.x, line.y);
            if (line.command == Command::Tap) break;
            // The second press goes out as a double-click message in place of another button-down,
            // the sequence Windows gives a window that takes double clicks.
            postPointer(os::WM_LBUTTONDBLCLK, os::MK_LBUTTON, line.x, line.y);
            postPointer(os::WM_LBUTTONUP, 0, line.x, line.y);
            break;
        case Command::PointerDown:
            pointerHeld = true;
            postPointer(os::WM_LBUTTONDOWN, os::MK_LBUTTON, line.x, line.y);
            break;
        case Command::PointerMove:
            // A move carries the button state left by the last PointerDown or PointerUp line,
            // which is what tells a drag from a hover.
            postPointer(os::WM_MOUSEMOVE, pointerHeld ? os::MK_LBUTTON : 0, line.x, line.y);
            break;
        case Command::PointerUp:
            pointerHeld = false;
            postPointer(os::WM_LBUTTONUP, 0, line.x, line.y);
            break;
        case Command::Wheel:
            os::postInput(os::WM_MOUSEWHEEL, os::MAKEWHEELWPARAM(line.steps * os::WHEEL_DELTA, pointerHeld ? os::MK_LBUTTON : 0),
                          os::MAKELPARAM(line.x, line.y));
            break;
        case Command::Touch:
            // A finger: the drawn keys carry the phone's own names, as on a touch screen.
            picture.setTouchLegends(true);
            [[fallthrough]];
        case Command::Click:
            // Exactly as the desktop window takes a click: the picture's own input.
            input.pointerMoved(line.x, line.y);
            // Press and release get the same virtual time, so the click has no duration.
            input.buttonDown(line.x, line.y, clock);
            input.buttonUp(line.x, line.y, clock);
            break;
        default:
            break;
    }
}

void HeadlessBackend::writeWindowShot(const std::string& file)
{
    // The panel is painted before the picture is updated, so that the shot shows its current
    // state.
    if (panelPainter && picture.panelShown()) panelPainter();
    picture.update(display.data());
    std::string error;
    errno = 0;
    if (!os::writePngRgb(file, picture.width(), picture.height(), picture.rgb(), false, &error)) {
        outputNotWritten(file, errno);
    }
}

// Activation is posted before the focus change, and the queue keeps that order. A name not listed
// here posts nothing.
void HeadlessBackend::sendEvent(const std::string& name)
{
    if (name == "focus-lost") {
        os::postInput(os::WM_ACTIVATE, os::WA_INACTIVE, 0);
        os::postInput(os::WM_KILLFOCUS, 0, 0);
    } else if (name == "focus-gained") {
        os::postInput(os::WM_ACTIVATE, os::WA_ACTIVE, 0);
        os::postInput(os::WM_SETFOCUS, 0, 0);
    } else if (name == "close") {
        os::postInput(os::WM_CLOSE, 0, 0);
    } else if (name == "low-memory") {
        os::postInput(os::WM_HIBERNATE, 0, 0);
    } else if (name == "launch") {
        // A second copy hands over to this one: it comes to the front with the focus (a focus it
        // already has is not given again).
        os::postInput(os::WM_ACTIVATE, os::WA_ACTIVE, 0);
        os::postInput(os::WM_SETFOCUS, 0, 0);
    }
}

void HeadlessBackend::endOfScript()
{
    // As if the battery were pulled: nothing more is saved.
    HeadlessBackend::exitProcess(0);
}

void HeadlessBackend::exitProcess(int code)
{
    // A run whose shots or states could not all be written did not do what it was asked.
    if (code == 0 && outputFailed) code = 1;
    // std::_Exit runs no destructors or exit handlers and need not flush streams, so the output is
    // flushed and the temporary folder removed by hand.
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    if (!temporaryFolder.empty()) {
        // With an error code the removal does not throw on a file system error, and the exit goes
        // ahead.
        std::error_code ec;
        std::filesystem::remove_all(temporaryFolder, ec);
    }
    std::_Exit(code);
}

}  // namespace headless
