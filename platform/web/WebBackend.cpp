// The browser backend. The game's loops block, so the build suspends the program (Asyncify) while it
// sleeps or waits: a wait ends when its time has come or an event reaches the page's queue, which
// pollInput drains. The page's side of each call is in library.js and page.js beside this file.
#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/keytable.h"
#include "platform/os/messages.h"
#include "platform/os/msgbox.h"
#include "platform/web/BrowserKeys.h"
#include "platform/web/PagePicture.h"

namespace {

// One event from the page's queue, as page.js writes it.
struct PageEvent {
    int32_t kind;
    int32_t flags;
    char key[32];
    char code[32];
};

enum PageEventKind : int32_t { KeyDown = 1, KeyUp = 2, FocusLost = 3, FocusGained = 4, Tap = 5 };
constexpr int32_t kShortcutModifier = 1;  // Ctrl, Alt or Meta held

}  // namespace

extern "C" {
// Suspends the program for the time; at once while the page is hidden or being left.
void freecell_page_sleep(int milliseconds);
// Suspends the program for at most the time, or until an event is queued.
void freecell_page_wait(int milliseconds);
// Takes the oldest queued event; 0 when there is none.
int freecell_page_take_event(PageEvent* event);
void freecell_page_present(const uint8_t* rgba, int width, int height);
// Shows the system message box in the page and suspends the program until it is closed.
int freecell_page_message_box(const char* caption, const char* text);
void freecell_page_play(const uint8_t* samples, int bytes, int sampleRate, int channels, int bitsPerSample);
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

int32_t ticksUntil(DWORD from, DWORD to) { return static_cast<int32_t>(to - from); }

class WebBackend final : public os::Backend {
public:
    WebBackend() : display(size_t(kDisplayWidth) * kDisplayHeight, 0) { lastYield = now(); }

    DWORD now() override { return static_cast<DWORD>(emscripten_get_now()) + kClockBase; }

    void sleep(DWORD milliseconds) override
    {
        // Sleep(0) gives up the rest of a time slice: the page has no other thread to give it to.
        if (milliseconds == 0 && ticksUntil(lastYield, now()) < int32_t(kLongestWithoutYield)) return;
        freecell_page_sleep(static_cast<int>(milliseconds));
        lastYield = now();
    }

    void waitUntil(DWORD deadline) override
    {
        int32_t wait = ticksUntil(now(), deadline);
        if (wait <= 0) return;
        freecell_page_wait(wait);
        lastYield = now();
    }

    // Each wake-up of the page costs far more than on the desktop (a timer task, the program's
    // suspension undone and redone): the display timer waits up to a frame for the frame's own deadline,
    // which halves the wake-ups of an idle game and shows a drawn frame at most one frame later.
    DWORD timerSlack() override { return kFrameMs; }

    void pollInput() override
    {
        PageEvent event{};
        while (freecell_page_take_event(&event) != 0) handle(event);
    }

    int messageBox(const std::string& caption, const std::string& text) override
    {
        freecell_page_message_box(caption.c_str(), text.c_str());
        lastYield = now();
        return os::IDOK;
    }

    os::GXDisplayProperties displayProperties() override
    {
        os::GXDisplayProperties properties;
        properties.cxWidth = kDisplayWidth;
        properties.cyHeight = kDisplayHeight;
        properties.cbxPitch = 2;
        properties.cbyPitch = kDisplayWidth * 2;
        properties.cBPP = 16;
        properties.ffFormat = os::kfDirect565;
        return properties;
    }

    uint8_t* displayMemory() override { return reinterpret_cast<uint8_t*>(display.data()); }

    void displayUpdated() override
    {
        if (picture.update(display.data())) freecell_page_present(picture.rgba(), picture.width(), picture.height());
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
                           clip.channels, clip.bitsPerSample);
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
    void post(os::UINT message, os::WPARAM wParam) { os::postInput(message, wParam, 0); }

    void handle(const PageEvent& event)
    {
        switch (event.kind) {
            case KeyDown:
                if (sentAway) {
                    comeBack();
                } else if (const os::PhoneKey* key =
                               keyboard.keyDown(event.key, event.code, (event.flags & kShortcutModifier) != 0)) {
                    os::postPhoneKeyDown(*key);
                }
                break;
            case KeyUp:
                if (const os::PhoneKey* key = keyboard.keyUp(event.code)) os::postPhoneKeyUp(*key);
                break;
            case Tap:
                if (sentAway) comeBack();
                break;
            case FocusLost:
                pageHasFocus = false;
                keyboard.forgetHeldKeys();
                post(os::WM_ACTIVATE, os::WA_INACTIVE);
                post(os::WM_KILLFOCUS, 0);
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

    std::vector<uint16_t> display;
    PagePicture picture;
    BrowserKeyboard keyboard;
    DWORD lastYield = 0;
    bool pageHasFocus = true;
    bool sentAway = false;
};

}  // namespace

std::unique_ptr<os::Backend> makeBrowserBackend() { return std::make_unique<WebBackend>(); }

}  // namespace web
