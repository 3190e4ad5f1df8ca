// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend. The game's loops block, so the build suspends the program (Asyncify) while it
// sleeps or waits: a wait ends when its time has come or an event reaches the page's queue, which
// pollInput drains. The canvas shows the window picture, and the mouse and touch go through the
// window's input as the desktop window's mouse does. The page's side of each call is in library.js
// and page.js beside this file.
#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/keytable.h"
#include "platform/os/messages.h"
#include "platform/os/msgbox.h"
#include "platform/web/BrowserKeys.h"
#include "platform/web/PageGamepad.h"
#include "platform/web/PagePicture.h"
#include "platform/window/HeldKeys.h"
#include "platform/window/WindowInput.h"

namespace {

// One event from the page's queue, as page.js writes it.
struct PageEvent {
    int32_t kind;
    int32_t flags;
    int32_t x;       // the pointer's: a point of the picture
    int32_t y;
    int32_t steps;   // the wheel's: positive turned away from the user
    uint32_t time;   // performance.now() when it happened, in milliseconds
    char key[32];
    char code[32];
};

enum PageEventKind : int32_t {
    KeyDown = 1, KeyUp = 2, FocusLost = 3, FocusGained = 4,
    Tap = 5,  // outside the picture: it only brings a game sent away back
    PointerDown = 6, PointerMove = 7, PointerUp = 8, PointerLeft = 9, PointerCancelled = 10, Wheel = 11,
    ViewportChanged = 12,
    KeysLost = 13,  // the page lost the keys but is still shown: it plays on
    Nudge = 14,     // something came beside the events (the solver's verdict): only the wait ends
    Gamepad = 15,   // x: the pad, y: its control (PageGamepad.h), flags: pressed (1) or the stick's -1, 0, 1
};
constexpr int32_t kShortcutModifier = 1;  // Ctrl, Alt or Meta held
constexpr int32_t kRepeat = 2;            // the browser's own repeat of a held key
constexpr int32_t kFinger = 4;            // a pointer pressed by a finger
constexpr int32_t kCtrl = 8;              // the keys' modifiers one by one, for the desktop's shortcuts
constexpr int32_t kAltOrMeta = 16;
constexpr int32_t kShift = 32;

// What freecell_page_viewport answers.
struct PageViewport {
    int32_t width;   // device pixels
    int32_t height;
    int32_t asked;   // the address's skin: 0 none given, 1 phone, 2 none, 3 landscape
    int32_t panel;   // the address's panel: 0 none given, 1 on, 2 off
    int32_t touch;   // the page's pointer is a finger (a touch screen)
};

}  // namespace

extern "C" {
// Suspends the program for the time; at once while the page is hidden or being left.
void freecell_page_sleep(int milliseconds);
// Suspends the program for at most the time (no limit when negative), or until an event is queued;
// resting: the game sleeps on a still board.
void freecell_page_wait(int milliseconds, int resting);
// Takes the oldest queued event; 0 when there is none.
int freecell_page_take_event(PageEvent* event);
// The browser window's size, and the skin the address asks for.
void freecell_page_viewport(PageViewport* viewport);
// The canvas's size and how many device pixels it shows a pixel with.
void freecell_page_layout(int width, int height, int scale);
// Paints the part x, y, w, h of the width x height RGBA picture onto the canvas.
void freecell_page_present(const uint8_t* rgba, int width, int height, int x, int y, int w, int h);
void freecell_page_cursor(int hand);
// Shows the system message box in the page and suspends the program until it is closed.
int freecell_page_message_box(const char* caption, const char* text);
// Plays the PCM samples, starting delay milliseconds from now.
void freecell_page_play(const uint8_t* samples, int bytes, int sampleRate, int channels, int bitsPerSample, int delay);
void freecell_page_stop();
// Sent away: the last frame dimmed, with how to come back; or shown again.
void freecell_page_away(int away);
void freecell_page_ended(int code);
}

namespace web {

namespace {

using os::DWORD;

// The tick count starts where the headless clock does, never near zero.
constexpr DWORD kClockBase = 100000;
// The main loop's frame.
constexpr DWORD kFrameMs = 30;
// A frame that overruns its time never waits; the page still gets the main thread this often.
constexpr DWORD kLongestWithoutYield = 50;
// A wait with no time limit.
constexpr int32_t kForever = -1;
// A finger's second tap of a double tap lands this far off, in display pixels: within a card still.
constexpr int kFingerDoubleTapDistance = 6;
static_assert(window::HOLDER_GAMEPAD_FIRST + PAD_SLOTS * PAD_CONTROLS <= window::HOLDER_KEYBOARD_FIRST,
              "every control of every pad holds its key apart");

int32_t ticksUntil(DWORD from, DWORD to) { return static_cast<int32_t>(to - from); }

DWORD tickOf(double pageMilliseconds) { return static_cast<DWORD>(pageMilliseconds) + kClockBase; }

class WebBackend final : public os::Backend {
public:
    explicit WebBackend(std::shared_ptr<const window::SkinArt> art)
        : display(size_t(window::DISPLAY_WIDTH) * window::DISPLAY_HEIGHT, 0), picture(std::move(art))
    {
        lastYield = now();
        fitToViewport();
    }

    DWORD now() override { return tickOf(emscripten_get_now()); }

    void sleep(DWORD milliseconds) override
    {
        // Sleep(0) gives up the rest of a time slice: the page has no other thread to give it to.
        if (milliseconds == 0 && ticksUntil(lastYield, now()) < int32_t(kLongestWithoutYield)) return;
        freecell_page_sleep(static_cast<int>(milliseconds));
        lastYield = now();
    }

    void waitUntil(DWORD deadline) override { waitAtMost(std::max(0, ticksUntil(now(), deadline)), false); }

    bool restsWhenStill() const override { return true; }

    // The page's own event loop holds the program, with no timer set when there is no deadline.
    void restUntil(std::optional<DWORD> deadline) override
    {
        waitAtMost(deadline ? std::max(0, ticksUntil(now(), *deadline)) : kForever, true);
    }

    // Each wake-up of the page costs far more than on the desktop (a timer task, the program's
    // suspension undone and redone): the display timer waits up to a frame for the frame's own deadline,
    // which halves the wake-ups of an idle game and shows a drawn frame at most one frame later.
    DWORD timerSlack() override { return kFrameMs; }

    void pollInput() override
    {
        PageEvent event{};
        while (freecell_page_take_event(&event) != 0) handle(event);
        afterInput();
    }

    int messageBox(const std::string& caption, const std::string& text) override
    {
        freecell_page_message_box(caption.c_str(), text.c_str());
        lastYield = now();
        return os::IDOK;
    }

    os::GXDisplayProperties displayProperties() override
    {
        return os::plainDisplayProperties(window::DISPLAY_WIDTH, window::DISPLAY_HEIGHT);
    }

    uint8_t* displayMemory() override { return reinterpret_cast<uint8_t*>(display.data()); }

    void displayUpdated() override
    {
        displayDrawn = true;
        refresh();
    }

    void overlayChanged(int layer, const os::DisplayOverlay* overlay) override
    {
        picture.window().setOverlay(layer, overlay);
        pictureChanged = true;
    }

    void panelChanged(const os::PanelPicture& panel) override
    {
        picture.window().setPanel(panel);
        pictureChanged = true;
    }

    bool panelShown() override { return picture.window().panelShown(); }
    os::PanelForm panelForm() override { return picture.window().panelForm(); }

    void cursorChanged(bool hand) override
    {
        input.setGameCursor(hand);
        showCursor();
    }

    void windowShown(bool visible, bool hadFocus) override
    {
        // Hidden while the page still had the keys, the game sent itself away; having lost them to
        // another tab or window, it shows its last frame as it was.
        bool away = !visible && hadFocus && pageHasFocus;
        if (away == sentAway) return;
        sentAway = away;
        freecell_page_away(away ? 1 : 0);
    }

    void playClip(const os::SoundClip& clip) override
    {
        freecell_page_play(clip.samples.data(), static_cast<int>(clip.samples.size()), static_cast<int>(clip.sampleRate),
                           clip.channels, clip.bitsPerSample, static_cast<int>(clip.startsAfterMs));
    }

    void stopClip() override { freecell_page_stop(); }

    [[noreturn]] void exitProcess(int code) override
    {
        std::fflush(stdout);
        std::fflush(stderr);
        freecell_page_ended(code);
        emscripten_force_exit(code);
    }

private:
    // Until an event is queued or the time (kForever: none) is up; a drawn key held by the pointer
    // repeats on time.
    void waitAtMost(int32_t wait, bool resting)
    {
        DWORD repeat = 0;
        if (input.nextRepeat(&repeat)) {
            const int32_t left = std::max(0, ticksUntil(now(), repeat));
            if (wait == kForever || left < wait) wait = left;
        }
        if (wait != 0) {
            freecell_page_wait(wait, resting ? 1 : 0);
            lastYield = now();
        }
        afterInput();
    }

    void post(os::UINT message, os::WPARAM wParam) { os::postInput(message, wParam, 0); }

    void handle(const PageEvent& event)
    {
        const DWORD time = tickOf(event.time);
        switch (event.kind) {
            case KeyDown:
                handleKeyDown(event, time);
                break;
            case KeyUp:
                if (const os::PhoneKey* key = keyboard.keyUp(event.code)) os::postPhoneKeyUp(*key);
                input.holdKey(keyboardHolder(event.code), nullptr, time);
                pictureChanged = true;
                break;
            case Tap:
                if (sentAway) comeBack();
                break;
            case PointerDown:
                // The tap that brings the game back is not played, as the key that does is not.
                if (sentAway) {
                    comeBack();
                    break;
                }
                input.setDoubleClickDistance((event.flags & kFinger) != 0 ? kFingerDoubleTapDistance
                                                                            : window::DOUBLE_CLICK_DISTANCE);
                // A finger: the drawn keys carry the phone's own names.
                if ((event.flags & kFinger) != 0) picture.window().setTouchLegends(true);
                input.pointerMoved(event.x, event.y);
                input.buttonDown(event.x, event.y, time);
                pictureChanged = true;
                break;
            case PointerMove:
                input.pointerMoved(event.x, event.y);
                pictureChanged = true;
                break;
            case PointerUp:
                input.buttonUp(event.x, event.y, time);
                pictureChanged = true;
                break;
            case PointerLeft:
                input.pointerLeft();
                pictureChanged = true;
                break;
            case PointerCancelled:
                // The browser took the touch for itself: the stroke ends off the display, dropping nothing.
                input.focusLost();
                pictureChanged = true;
                break;
            case Wheel:
                input.wheel(event.x, event.y, event.steps);
                break;
            case ViewportChanged:
                fitToViewport();
                break;
            case FocusLost:
                pageHasFocus = false;
                keyboard.forgetHeldKeys();
                input.focusLost();
                pictureChanged = true;
                post(os::WM_ACTIVATE, os::WA_INACTIVE);
                post(os::WM_KILLFOCUS, 0);
                break;
            case Gamepad:
                handleGamepad(event, time);
                break;
            case KeysLost:
                keyboard.forgetHeldKeys();
                input.focusLost();
                pictureChanged = true;
                break;
            case FocusGained:
                pageHasFocus = true;
                // Sent away, the game waits for a key or a tap, as a minimised window waits for a click.
                if (!sentAway) gainFocus();
                break;
            default:
                break;
        }
    }

    void handleKeyDown(const PageEvent& event, DWORD time)
    {
        // The keyboard's keys are what the legends name again.
        picture.window().setTouchLegends(false);
        pictureChanged = true;
        const bool shortcut = (event.flags & kShortcutModifier) != 0;
        if (sentAway) {
            comeBack();
            return;
        }
        if (const os::PhoneKey* key = phoneKeyForShortcut(event.key, (event.flags & kCtrl) != 0,
                                                          (event.flags & kAltOrMeta) != 0, (event.flags & kShift) != 0)) {
            os::postPhoneKey(*key);
            input.holdKey(keyboardHolder(event.code), key, time);
            pictureChanged = true;
            return;
        }
        if (picture.window().panelShown() && isPanelKey(event.key, shortcut)) {
            if ((event.flags & kRepeat) == 0) post(os::WM_PANEL_KEY, static_cast<unsigned char>(event.key[0]));
            return;
        }
        if (isLegendKey(event.key, shortcut)) {
            if ((event.flags & kRepeat) == 0) {
                picture.window().setLegendsShown(!picture.window().legendsShown());
                pictureChanged = true;
            }
            return;
        }
        if (const os::PhoneKey* key = keyboard.keyDown(event.key, event.code, shortcut)) {
            os::postPhoneKeyDown(*key);
            // The key lights its drawn key while it is held; the browser repeats it by itself.
            input.holdKey(keyboardHolder(event.code), key, time);
            pictureChanged = true;
        }
    }

    // A gamepad's button or stick holds its phone key, as on the desktop; pressed while the game was
    // sent away, it brings the game back instead.
    void handleGamepad(const PageEvent& event, DWORD time)
    {
        if (event.x < 0 || event.x >= PAD_SLOTS || event.y < 0 || event.y >= PAD_CONTROLS) return;
        const bool stick = event.y == PAD_STICK_ACROSS || event.y == PAD_STICK_DOWN;
        const os::PhoneKey* key = stick ? phoneKeyForStick(event.y, event.flags)
                                        : (event.flags != 0 ? phoneKeyForPadButton(event.y) : nullptr);
        if (sentAway) {
            if (key != nullptr) comeBack();
            return;
        }
        input.holdKey(window::HOLDER_GAMEPAD_FIRST + event.x * PAD_CONTROLS + event.y, key, time);
        pictureChanged = true;
    }

    // Each physical key holds its drawn key apart from the others.
    int keyboardHolder(const std::string& code)
    {
        auto found = keyboardHolders.find(code);
        if (found != keyboardHolders.end()) return found->second;
        const int holder = window::HOLDER_KEYBOARD_FIRST + static_cast<int>(keyboardHolders.size());
        keyboardHolders.emplace(code, holder);
        return holder;
    }

    void comeBack()
    {
        pageHasFocus = true;
        gainFocus();
    }

    void gainFocus()
    {
        post(os::WM_ACTIVATE, os::WA_ACTIVE);
        post(os::WM_SETFOCUS, 0);
    }

    // The layout and the scale that fit the browser window as it is now.
    void fitToViewport()
    {
        PageViewport measured{};
        freecell_page_viewport(&measured);
        const Viewport viewport{measured.width, measured.height};
        std::optional<window::Skin> asked;
        if (measured.asked == 1) asked = window::Skin::Phone;
        if (measured.asked == 2) asked = window::Skin::None;
        if (measured.asked == 3) asked = window::Skin::Landscape;
        const window::LayoutChoice layout =
            pageLayout(viewport, asked, picture.window().hasArt(), measured.panel != 2);
        const window::WindowLayout& shown = picture.window().layout();
        if (layout.skin != shown.skin || layout.panel != shown.panelForm) {
            // The pointer's hold belongs to the old layout.
            input.focusLost();
            picture.showLayout(layout);
            pictureChanged = true;
        }
        // On a touch screen the drawn keys carry the phone's own names from the start.
        if (!fitted && measured.touch != 0) picture.window().setTouchLegends(true);
        fitted = true;
        freecell_page_layout(picture.width(), picture.height(), layout.scale);
    }

    // The repeats due, the picture and the cursor, after input has been taken.
    void afterInput()
    {
        // The clock is a call into the page: asked only while a drawn key is held.
        DWORD repeat = 0;
        if (input.nextRepeat(&repeat)) input.repeatDue(now());
        if (pictureChanged) refresh();
        showCursor();
    }

    // Paints what changed; nothing before the game's first frame, which is the splash.
    void refresh()
    {
        pictureChanged = false;
        if (!displayDrawn) return;
        const window::Rect changed = picture.update(display.data());
        if (changed.empty()) return;
        freecell_page_present(picture.rgba(), picture.width(), picture.height(), changed.x, changed.y, changed.width,
                              changed.height);
    }

    void showCursor()
    {
        const bool hand = input.handCursor();
        if (hand == handShown) return;
        handShown = hand;
        freecell_page_cursor(hand ? 1 : 0);
    }

    std::vector<uint16_t> display;
    PagePicture picture;
    window::WindowInput input{picture.window()};
    BrowserKeyboard keyboard;
    std::map<std::string, int> keyboardHolders;
    DWORD lastYield = 0;
    bool displayDrawn = false;
    bool pictureChanged = false;
    bool handShown = false;
    bool pageHasFocus = true;
    bool sentAway = false;
    bool fitted = false;  // fitted to the browser window once
};

}  // namespace

std::unique_ptr<os::Backend> makeBrowserBackend(std::shared_ptr<const window::SkinArt> art)
{
    return std::make_unique<WebBackend>(std::move(art));
}

}  // namespace web
