// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop backend: the phone's clock, display, keys, focus, sound and message boxes on an SDL
// window that shows the window picture and takes the mouse and gamepads through the window's input.
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/os/device.h"
#include "platform/os/keys.h"
#include "platform/os/keytable.h"
#include "platform/os/messages.h"
#include "platform/os/msgbox.h"
#include "platform/sdl/EventWait.h"
#include "platform/sdl/Gamepad.h"
#include "platform/sdl/InputDeviceWatch.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SingleInstance.h"
#include "platform/window/HeldKeys.h"
#include "platform/window/SkinLayout.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowPicture.h"

namespace desktop {

namespace {

using os::DWORD;

constexpr const char* kTitle = "Freecell";
constexpr int kDisplayWidth = window::DISPLAY_WIDTH;
constexpr int kDisplayHeight = window::DISPLAY_HEIGHT;
constexpr DWORD kNoticeMs = 3000;
// A notice about lost progress stays long enough to be read.
constexpr DWORD kLongNoticeMs = 10000;
// How long a wait may last while a second copy could be knocking on the channel.
constexpr DWORD kChannelCheckMs = 50;
// As long as one frame.
constexpr DWORD kTimerSlackMs = 30;
// Input is read at every wait; between waits, at most this often.
constexpr DWORD kPumpGapMs = 4;
// How often input is read while a gamepad is attached and the game waits.
constexpr DWORD kGamepadLookMs = 8;
// How often SDL is asked at least, for its own timed work and for gamepads plugged in.
constexpr DWORD kQuietLookMs = 100;
// How long after the window system's last event SDL may still have timed work of its own.
constexpr DWORD kWindowSystemSettlesMs = 300;
// How long after an input device appears it may take to be ready as a gamepad (udev sets it up).
constexpr DWORD kGamepadArrivesMs = 3000;
// A wait with no time limit.
constexpr int32_t kForever = -1;

int32_t ticksUntil(DWORD from, DWORD to) { return static_cast<int32_t>(to - from); }

// The window's surface unless FREECELL_OUTPUT asks for a renderer.
Output chosenOutput()
{
    const char* asked = std::getenv(kOutputVariable);
    if (asked == nullptr || asked[0] == '\0') return Output::Surface;
    if (std::optional<Output> output = parseOutput(asked)) return *output;
    std::fprintf(stderr, "freecell: %s=%s is neither surface nor renderer; using the surface\n", kOutputVariable, asked);
    return Output::Surface;
}

class SdlBackend final : public os::Backend {
public:
    explicit SdlBackend(const DesktopOptions& options)
        : options_(options), display_(size_t(kDisplayWidth) * kDisplayHeight, 0)
    {
        nextChannelCheck_ = now();
    }
    ~SdlBackend() override { shutDown(); }

    DWORD now() override
    {
        // The monotonic clock counts from the machine's start, like the phone's tick count.
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    // The phone's Sleep(0) gives the rest of the time slice to its other threads; the desktop game has
    // none, and going to the scheduler only costs a switch each frame.
    void sleep(DWORD milliseconds) override
    {
        if (milliseconds > 0) SDL_Delay(milliseconds);
    }

    // The display timer may wait for the frame's own wake-up: one wake-up then serves both, and an idle
    // window wakes half as often. Input still wakes the game at once.
    DWORD timerSlack() override { return kTimerSlackMs; }

    void waitUntil(DWORD deadline) override { waitAtMost(std::max(0, ticksUntil(now(), deadline)), false); }

    bool restsWhenStill() const override { return true; }

    void restUntil(std::optional<DWORD> deadline) override
    {
        waitAtMost(deadline ? std::max(0, ticksUntil(now(), *deadline)) : kForever, true);
    }

    void pollInput() override
    {
        endNoticeWhenDue();
        // The main loop asks many times a frame, and every look costs the window system a few calls:
        // events are read at most once in kPumpGapMs here, and at every wait.
        const DWORD time = now();
        if (pumped_ && ticksUntil(lastPump_, time) < int32_t(kPumpGapMs)) return;
        SDL_PumpEvents();
        takeEvents();
        afterInput();
        serveChannel();
    }

    int messageBox(const std::string& caption, const std::string& text) override
    {
        if (!shown_) refresh();  // the window behind the box shows what there is
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), window_.handle()) != 0) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        }
        return os::IDOK;
    }

    os::GXDisplayProperties displayProperties() override
    {
        return os::plainDisplayProperties(kDisplayWidth, kDisplayHeight);
    }

    uint8_t* displayMemory() override { return reinterpret_cast<uint8_t*>(display_.data()); }

    void displayUpdated() override
    {
        gameFrameShown_ = window_.isOpen();
        refresh();
    }

    void overlayChanged(int layer, const os::DisplayOverlay* overlay) override
    {
        picture_.setOverlay(layer, overlay);
        pictureChanged_ = true;
    }

    void panelChanged(const os::PanelPicture& panel) override
    {
        picture_.setPanel(panel);
        pictureChanged_ = true;
    }

    bool panelShown() override { return picture_.panelShown(); }
    os::PanelForm panelForm() override { return picture_.panelForm(); }

    void cursorChanged(bool hand) override
    {
        input_.setGameCursor(hand);
        window_.setHandCursor(input_.handCursor());
    }

    void windowShown(bool visible, bool hadFocus) override
    {
        if (visible) {
            if (!window_.isOpen()) {
                openWindow();
            } else {
                window_.show();
            }
            return;
        }
        // The game hides itself while the desktop still gives it the keys: it sent itself away. Having
        // lost the focus to another window, it stays where it is with its last frame. The desktop's own
        // focus is asked as well as the window system's, which learns of a loss a message later.
        if (hadFocus && hasFocus_) window_.minimise();
    }

    void windowRaised() override { window_.raise(); }

    void playClip(const os::SoundClip& clip) override { audio_.play(clip, now()); }
    void stopClip() override { audio_.stop(); }

    // Once a session: every later failure goes to standard error only.
    void fileNotSaved(const std::string& deviceFolder, const std::string& reason) override
    {
        if (saveNoticeGiven_) return;
        saveNoticeGiven_ = true;
        pendingNotice_ = "Not saved (" + reason + "): " + deviceFolder;
        if (window_.isOpen()) showPendingNotice();
    }

    bool keepsRunLogs() const override { return false; }

    bool otherCopyRunning() override { return channel().otherCopyRunning(); }

    void askOtherCopyToFront() override
    {
        if (!channel().otherCopyReachable()) {
            std::fprintf(stderr, "freecell: the game already runs on %s, and this copy cannot bring it to the front (%s)\n",
                         deviceFolder().c_str(), channel().problem().c_str());
            exitProcess(1);
        }
        channel().askOtherCopyToFront();
    }

    [[noreturn]] void exitProcess(int code) override
    {
        shutDown();
        std::exit(code);
    }

private:
    // Set up on first use rather than at start, so that the device folder (where the socket lives
    // when there is no runtime folder) has been opened and installed by then.
    std::string deviceFolder() const
    {
        return !os::deviceRoot().empty() ? os::deviceRoot()
               : !options_.deviceRoot.empty() ? options_.deviceRoot
                                              : os::defaultDeviceRoot();
    }

    // A copy that can neither listen nor lock the device folder could not keep a second copy away:
    // it refuses to run rather than risk two on one device.
    SingleInstance& channel()
    {
        if (!channel_) {
            std::string root = deviceFolder();
            channel_ = std::make_unique<SingleInstance>(channelPath(root, std::getenv("XDG_RUNTIME_DIR")), root);
            if (!channel_->otherCopyRunning() && !channel_->guarded()) {
                std::fprintf(stderr, "freecell: cannot make sure that only one copy of the game runs on %s (%s)\n",
                             root.c_str(), channel_->problem().c_str());
                exitProcess(1);
            }
        }
        return *channel_;
    }

    // The title goes back once the notice has been up its time; looked at every wait, as the waits
    // end at the notice's end.
    void endNoticeWhenDue()
    {
        if (!noticeShown_ || ticksUntil(now(), noticeEnds_) > 0) return;
        noticeShown_ = false;
        window_.setTitle(kTitle);
    }

    void showPendingNotice()
    {
        if (pendingNotice_.empty()) return;
        window_.setTitle(std::string(kTitle) + " - " + pendingNotice_);
        pendingNotice_.clear();
        noticeShown_ = true;
        noticeEnds_ = now() + kLongNoticeMs;
    }

    void openWindow()
    {
        channel();
        SDL_Rect usable{0, 0, kDisplayWidth, kDisplayHeight + kFrameAllowance};
        bool screenKnown = SDL_GetDisplayUsableBounds(0, &usable) == 0 || SDL_GetDisplayBounds(0, &usable) == 0;
        // A screen of unknown size takes the scale asked for.
        if (!screenKnown && options_.scale > 0) usable = SDL_Rect{0, 0, 1 << 20, 1 << 20};
        const WindowChoice choice = chooseWindow(options_, usable.w, usable.h);
        if (!choice.note.empty()) std::fprintf(stderr, "freecell: %s\n", choice.note.c_str());
        picture_.setArt(options_.art);
        picture_.setLegendsShown(options_.legends);
        picture_.configure(choice.scale, choice.skin, choice.panel);
        // As small as the smallest layout a resized window may take.
        const window::WindowLayout smallest = window::layoutOf(window::chooseLayout(resizedWish(), 0, 0));
        std::string folder = os::findDataFolder();
        std::string error;
        if (!window_.open(picture_.width(), picture_.height(), smallest.width, smallest.height,
                          folder.empty() ? folder : folder + "/freecell-icon.png", chosenOutput(), &error)) {
            std::fprintf(stderr, "freecell: %s\n", error.c_str());
            exitProcess(1);
        }
        waiter_.attach(window_.handle());
        // Shown with the game's first frame, which comes within milliseconds.
        window_.attach(picture_);
        showPendingNotice();
        SDL_StartTextInput();
    }

    // Gamepads are a help, not a need: without the subsystem the game plays on.
    void startGamepads()
    {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            std::fprintf(stderr, "freecell: no gamepads: %s\n", SDL_GetError());
            return;
        }
        gamepadsStarted_ = true;
        // Without a watch on the devices, a gamepad plugged in is looked for by the clock.
        deviceWatched_ = deviceWatch_.open();
    }

    // Sleeps until input comes or the time (kForever: no time) is up, or sooner for what the backend
    // itself must do on time.
    void waitAtMost(int32_t wait, bool resting)
    {
        if (window_.isOpen()) idleWork(now());
        wait = shortenedWait(wait, resting);
        if (wait != 0 && waiter_.available()) {
            waitOnDescriptors(wait);
        } else if (wait != 0 && !gamepadsAttached()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, wait) == 1) handleEvent(event);
        } else {
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));  // SDL would look every millisecond
            SDL_PumpEvents();
        }
        takeEvents();
        afterInput();
        endNoticeWhenDue();
    }

    // The wait, ended in time for a held drawn key's repeat, a notice's end, a gamepad's input, a
    // second copy gone quiet on the channel; and, for a resting game (whose wait has no time of its
    // own), the sound device's close, SDL's own timed work and a gamepad just plugged in.
    int32_t shortenedWait(int32_t wait, bool resting)
    {
        const DWORD start = now();
        auto until = [&](DWORD when) {
            const int32_t left = std::max(0, ticksUntil(start, when));
            if (wait == kForever || left < wait) wait = left;
        };
        auto atMost = [&](int32_t milliseconds) {
            if (wait == kForever || milliseconds < wait) wait = milliseconds;
        };
        // Without the window system's wait the channel is looked at by the clock; with it, only a
        // client gone quiet is (it is given up after a while).
        if (channel_ && ((!waiter_.available() && channel_->listening()) || channel_->clientWaiting())) {
            atMost(kChannelCheckMs);
        }
        if (noticeShown_) until(noticeEnds_);
        DWORD repeat = 0;
        if (input_.nextRepeat(&repeat)) until(repeat);
        // A gamepad's input is read when the game wakes: a few times a frame while one is attached.
        if (gamepadsAttached()) atMost(kGamepadLookMs);
        if (!resting) return wait;
        DWORD soundCloses = 0;
        if (audio_.closesAt(&soundCloses)) until(soundCloses);
        // SDL's window system layer has timed work of its own (a lost focus is told after a short
        // delay), and a gamepad plugged in is found by looking: looked for while they may be under way.
        if (windowSystemSettling_ && ticksUntil(lastWindowEvent_, start) >= int32_t(kWindowSystemSettlesMs)) {
            windowSystemSettling_ = false;
        }
        if (lookingForGamepads_ && ticksUntil(start, lookForGamepadsUntil_) <= 0) lookingForGamepads_ = false;
        if (windowSystemSettling_ || lookingForGamepads_ || !deviceWatched_) atMost(kQuietLookMs);
        return wait;
    }

    // One poll on the X connection, the channel and the watch on the input devices.
    void waitOnDescriptors(int32_t wait)
    {
        const EventWait::Woken woken =
            waiter_.wait(wait, channel_ ? channel_->waitDescriptor() : -1, deviceWatch_.descriptor());
        if (woken.windowSystem) {
            lastWindowEvent_ = now();
            windowSystemSettling_ = true;
        }
        if (woken.devices && deviceWatch_.take()) {
            lookForGamepadsUntil_ = now() + kGamepadArrivesMs;
            lookingForGamepads_ = true;
        }
        // SDL is asked now and then even when nothing came, for its own timed work.
        if (woken.windowSystem || ticksUntil(lastPump_, now()) >= int32_t(kQuietLookMs)) SDL_PumpEvents();
        serveChannel(woken.channel);  // at once when knocked, else now and then (a client gone quiet)
    }

    // Paints what changed in the window picture and shows it.
    void refresh()
    {
        pictureChanged_ = false;
        if (!window_.isOpen()) return;
        if (!picture_.update(display_.data()).empty()) window_.show(picture_, picture_.paintedAreas());
        shown_ = true;
    }

    // Done while the game waits: the window painted if the game has not presented a frame yet; the
    // gamepads and the sound started once a frame of the game's is out (they take milliseconds, the
    // sound tens of them), and its device closed while quiet.
    void idleWork(DWORD time)
    {
        if (!shown_) refresh();
        if (!startedLater_ && gameFrameShown_) {
            startedLater_ = true;
            startGamepads();
            audio_.open(time);
        }
        audio_.rest(time);
    }

    // What a resized window is laid out by: the skin and panel asked for (or the best), at the largest
    // scale that fits.
    window::LayoutWish resizedWish() const
    {
        window::LayoutWish wish = layoutWish(options_);
        wish.scale = 0;
        return wish;
    }

    // A resized or full-screen window shows the layout that fits it best, at the largest whole scale.
    void fitToWindow()
    {
        int width = 0, height = 0;
        window_.outputSize(&width, &height);
        const window::LayoutChoice choice = window::chooseLayout(resizedWish(), width, height);
        const window::WindowLayout& now = picture_.layout();
        if (choice.scale != now.scale || choice.skin != now.skin || choice.panel != now.panelForm) {
            // The pointer's hold belongs to the old layout.
            input_.focusLost();
            picture_.configure(choice.scale, choice.skin, choice.panel);
        }
        window_.attach(picture_);
        refresh();
    }

    // The keys held, the repeats due and the cursor, after input has been taken.
    void afterInput()
    {
        input_.repeatDue(now());
        window_.setHandCursor(input_.handCursor());
        if (pictureChanged_) refresh();
    }

    bool gamepadsAttached() const { return gamepadsStarted_ && SDL_NumJoysticks() > 0; }

    // The events read so far, without reading the window system again; the gamepads read here, once
    // (not at every look SDL takes), and without one attached only now and then, for one plugged in.
    void takeEvents()
    {
        const DWORD time = now();
        if (gamepadsAttached() || (gamepadsStarted_ && ticksUntil(lastGamepadLook_, time) >= int32_t(kQuietLookMs))) {
            SDL_GameControllerUpdate();
            lastGamepadLook_ = time;
        }
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handleEvent(event);
        pumped_ = true;
        lastPump_ = time;
    }

    // A second copy's request need not be seen within the millisecond; looking at most every
    // kChannelCheckMs keeps the many polls of a busy main loop cheap.
    void serveChannel(bool knocked = false)
    {
        if (!channel_ || !channel_->listening()) return;
        // Waiting on the socket itself, the game hears a knock at once; it looks by the clock only
        // for a client gone quiet.
        if (!knocked && waiter_.available() && !channel_->clientWaiting()) return;
        DWORD time = now();
        if (!knocked && ticksUntil(time, nextChannelCheck_) > 0) return;
        nextChannelCheck_ = time + kChannelCheckMs;
        if (channel_->takeFrontRequest()) comeToFront();
    }

    void comeToFront()
    {
        window_.raise();
        os::postInput(os::WM_ACTIVATE, os::WA_ACTIVE, 0);
    }

    void post(os::UINT message, os::WPARAM wParam) { os::postInput(message, wParam, 0); }

    void handleEvent(const SDL_Event& event)
    {
        if (gamepads_.handle(event, input_, now())) {
            pictureChanged_ = true;
            return;
        }
        switch (event.type) {
        case SDL_KEYDOWN:
            // The keyboard's keys are what the legends name again.
            picture_.setTouchLegends(false);
            handleKeyDown(event.key);
            break;
        case SDL_KEYUP:
            if (std::optional<os::WORD> key = phoneKeyFor(event.key.keysym.sym)) post(os::WM_KEYUP, *key);
            input_.holdKey(keyboardHolder(event.key.keysym.scancode), nullptr, now());
            pictureChanged_ = true;
            break;
        case SDL_TEXTINPUT:
            handleText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.windowID == window_.id()) {
                int x = 0, y = 0;
                window_.toPicture(event.motion.x, event.motion.y, &x, &y);
                input_.pointerMoved(x, y);
            }
            break;
        case SDL_MOUSEWHEEL:
            handleWheel(event.wheel);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == window_.id()) handleWindowEvent(event.window);
            break;
        case SDL_QUIT:  // also what SDL makes of SIGINT and SIGTERM: close as the user would
            post(os::WM_CLOSE, 0);
            break;
        case SDL_APP_LOWMEMORY:
            post(os::WM_HIBERNATE, 0);
            break;
        default:
            break;  // touches come as the mouse too; everything else means nothing to the phone
        }
    }

    // Only the first button plays, as the phone's stylus had one.
    void handleMouseButton(const SDL_MouseButtonEvent& button)
    {
        if (button.windowID != window_.id() || button.button != SDL_BUTTON_LEFT) return;
        int x = 0, y = 0;
        window_.toPicture(button.x, button.y, &x, &y);
        // A finger on a touch screen: the drawn keys carry the phone's own names.
        if (button.type == SDL_MOUSEBUTTONDOWN && button.which == SDL_TOUCH_MOUSEID) picture_.setTouchLegends(true);
        if (button.type == SDL_MOUSEBUTTONDOWN) input_.buttonDown(x, y, now());
        else input_.buttonUp(x, y, now());
        pictureChanged_ = true;
    }

    void handleWheel(const SDL_MouseWheelEvent& wheel)
    {
        if (wheel.windowID != window_.id() || wheel.y == 0) return;
        int mouseX = 0, mouseY = 0, x = 0, y = 0;
        SDL_GetMouseState(&mouseX, &mouseY);
        window_.toPicture(mouseX, mouseY, &x, &y);
        input_.wheel(x, y, wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y);
    }

    static int keyboardHolder(SDL_Scancode code) { return window::HOLDER_KEYBOARD_FIRST + static_cast<int>(code); }

    void handleKeyDown(const SDL_KeyboardEvent& key)
    {
        hasFocus_ = true;  // keys come only to the window that has the focus
        lastKeyDown_ = key.keysym.scancode;
        const Uint16 modifiers = key.keysym.mod;
        if (key.keysym.sym == SDLK_PRINTSCREEN || key.keysym.sym == kScreenshotKey) {
            if (key.repeat == 0) takeScreenshot();
            return;
        }
        if (const char* name = shortcutKeyFor(key.keysym.sym, modifiers)) {
            const os::PhoneKey* phoneKey = os::findPhoneKey(name);
            os::postPhoneKey(*phoneKey);
            input_.holdKey(keyboardHolder(key.keysym.scancode), phoneKey, now());
            pictureChanged_ = true;
            return;
        }
        // Shortcuts of the desktop are not the phone's keys.
        if ((modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return;
        if (key.repeat == 0 && key.keysym.sym == kFullScreenKey) {
            window_.toggleFullScreen();
            return;
        }
        if (key.repeat == 0 && key.keysym.sym == kLegendKey) {
            picture_.setLegendsShown(!picture_.legendsShown());
            if (options_.legendsChanged) options_.legendsChanged(picture_.legendsShown());
            pictureChanged_ = true;
            return;
        }
        if (std::optional<os::WORD> phoneKey = phoneKeyFor(key.keysym.sym)) {
            post(os::WM_KEYDOWN, *phoneKey);
            input_.holdKey(keyboardHolder(key.keysym.scancode), os::phoneKeyForCode(*phoneKey), now());
            pictureChanged_ = true;
        }
    }

    void handleText(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            std::optional<PhoneInput> input = phoneInputForCharacter(*c);
            if (!input) {
                // The side panel's buttons answer to letters; the game decides which.
                if (picture_.panelShown() && isPanelCharacter(*c)) post(os::WM_PANEL_KEY, static_cast<unsigned char>(*c));
                continue;
            }
            if (input->kind == PhoneInput::Character) {
                post(os::WM_CHAR, input->code);
            } else {
                post(os::WM_KEYDOWN, input->code);
                post(os::WM_KEYUP, input->code);
            }
            // The key that typed it lights the phone key until it comes up.
            input_.holdKey(keyboardHolder(lastKeyDown_), os::findPhoneKey(phoneKeyNameForCharacter(*c)), now());
            pictureChanged_ = true;
        }
    }

    void handleWindowEvent(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            hasFocus_ = true;
            post(os::WM_ACTIVATE, os::WA_ACTIVE);
            post(os::WM_SETFOCUS, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            hasFocus_ = false;
            input_.focusLost();
            pictureChanged_ = true;
            post(os::WM_ACTIVATE, os::WA_INACTIVE);
            post(os::WM_KILLFOCUS, 0);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            post(os::WM_CLOSE, 0);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            input_.pointerLeft();
            pictureChanged_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fitToWindow();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            window_.reshow();
            break;
        default:
            break;
        }
    }

    void takeScreenshot()
    {
        std::string result;
        bool saved = saveScreenshot(display_.data(), kDisplayWidth, kDisplayHeight, picture_.layout().scale, &result);
        window_.setTitle(saved ? "Saved " + result : "Screenshot not saved: " + result);
        noticeShown_ = true;
        noticeEnds_ = now() + kNoticeMs;
    }

    void shutDown()
    {
        if (closed_) return;
        closed_ = true;
        channel_.reset();  // removes the socket file, if it is this copy's
        gamepads_.closeAll(nullptr);
        audio_.close();
        waiter_.detach();
        window_.close();
        SDL_Quit();
    }

    DesktopOptions options_;
    std::vector<uint16_t> display_;
    SdlWindow window_;
    window::WindowPicture picture_;
    window::WindowInput input_{picture_};
    Gamepads gamepads_;
    bool pictureChanged_ = false;
    bool shown_ = false;  // the window has shown the picture
    bool gameFrameShown_ = false;
    bool startedLater_ = false;  // the gamepads and the sound
    bool gamepadsStarted_ = false;
    EventWait waiter_;
    InputDeviceWatch deviceWatch_;
    bool deviceWatched_ = true;  // no gamepads started yet: none to look for
    DWORD lastWindowEvent_ = 0;
    bool windowSystemSettling_ = false;  // SDL may still have timed work after the last event
    DWORD lookForGamepadsUntil_ = 0;
    bool lookingForGamepads_ = false;
    bool pumped_ = false;
    DWORD lastPump_ = 0;
    DWORD lastGamepadLook_ = 0;
    SDL_Scancode lastKeyDown_ = SDL_SCANCODE_UNKNOWN;
    SdlAudio audio_;
    std::unique_ptr<SingleInstance> channel_;
    bool hasFocus_ = false;
    DWORD nextChannelCheck_ = 0;
    bool noticeShown_ = false;
    DWORD noticeEnds_ = 0;
    std::string pendingNotice_;
    bool saveNoticeGiven_ = false;
    bool closed_ = false;
};

}  // namespace

window::LayoutWish layoutWish(const DesktopOptions& options)
{
    window::LayoutWish wish;
    wish.skin = options.skin;
    wish.scale = options.scale;
    wish.panel = options.panel;
    wish.haveArt = options.art != nullptr;
    return wish;
}

WindowChoice chooseWindow(const DesktopOptions& options, int usableWidth, int usableHeight)
{
    window::LayoutWish wish = layoutWish(options);
    wish.frameHeight = kFrameAllowance;
    return window::chooseLayout(wish, usableWidth, usableHeight);
}

}  // namespace desktop

namespace {

bool environmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Without a session bus SDL's desktop services (input methods, the screensaver) have nobody to ask,
// and the bus library would try to start a bus (dbus-launch --autolaunch) at every start: a process
// forked, or a bus daemon left behind. Told there is none, it asks nobody.
void withoutABusStartNone()
{
    if (environmentSet("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus;
    if (runtime != nullptr && runtime[0] == '/' && ::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0) return;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// The game takes digits, the star and the hash from the keyboard, never composed text; yet the X input
// method would read and parse the locale's whole compose table (thousands of lines, some 20 ms) at
// every start. An empty one is read instead, unless the user names a table.
void withoutAComposeTable()
{
    if (std::getenv("XCOMPOSEFILE") == nullptr) ::setenv("XCOMPOSEFILE", "/dev/null", 1);
}

// The desktop finds the window's menu entry, and so its name and icon, by the window's class on X11
// and its app id on Wayland: both are the entry's name, unless the user names another. (SDL would
// take the program's file name, which names no entry.)
void namedAfterTheMenuEntry()
{
    ::setenv("SDL_VIDEO_X11_WMCLASS", FREECELL_APP_ID, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", FREECELL_APP_ID, 0);
}

// SDL falls back to drivers that draw nowhere; the game wants a window someone can see, unless the
// user asked for such a driver by name.
bool hasRealDisplay()
{
    if (environmentSet("SDL_VIDEODRIVER")) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

std::unique_ptr<os::Backend> makeDesktopBackend(const DesktopOptions& options, std::string* error)
{
    const char* reason = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
    bool displayNamed = environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY") ||
                        environmentSet("SDL_VIDEODRIVER");
    // The window's close button and the signals that end a session both become WM_CLOSE, once each.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A small windowed card game: the screensaver may run and the compositor keeps working.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, desktop::kTitle);
    // Gamepads are read once where the backend reads its events, not again at every look SDL takes.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    withoutABusStartNone();
    withoutAComposeTable();
    namedAfterTheMenuEntry();
    if (!displayNamed || SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (error != nullptr) *error = reason;
        return nullptr;
    }
    if (!hasRealDisplay()) {
        SDL_Quit();
        if (error != nullptr) *error = reason;
        return nullptr;
    }
    return std::make_unique<desktop::SdlBackend>(options);
}
