// SPDX-License-Identifier: GPL-3.0-or-later
// The sound effects: clicks and flicks from memory after their first use, the refusal and the win
// from their files.
#include "sound/SoundEffects.h"

#include <cstdio>
#include <new>
#include <string>

#include "platform/os/clock.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "platform/os/runlog.h"
#include "platform/os/sound.h"
#include "store/InstallFolder.h"

namespace {

// A WAV file held in memory once it has been read whole.
struct PreloadedSound {
    PreloadedSound() = default;
    PreloadedSound(const PreloadedSound&) = delete;
    PreloadedSound& operator=(const PreloadedSound&) = delete;
    ~PreloadedSound() { delete[] bytes; }

    uint32_t size = 0;
    uint8_t* bytes = nullptr;
    bool loaded = false;

    void load(const std::wstring& path)
    {
        os::HANDLE file = os::CreateFileW(path.c_str(), os::GENERIC_READ, os::FILE_SHARE_READ, nullptr,
                                          os::OPEN_EXISTING, 0, nullptr);
        if (file == os::INVALID_HANDLE_VALUE) return;
        os::DWORD fileSize = os::GetFileSize(file, nullptr);
        if (fileSize == os::INVALID_FILE_SIZE) {
            os::CloseHandle(file);
            return;
        }
        delete[] bytes;
        bytes = new (std::nothrow) uint8_t[fileSize > 0 ? fileSize : 1];
        if (bytes == nullptr) {
            os::CloseHandle(file);
            return;
        }
        os::DWORD read = 0;
        bool ok = os::ReadFile(file, bytes, fileSize, &read, nullptr) && read == fileSize;
        os::CloseHandle(file);
        if (ok) {
            size = fileSize;
            loaded = true;
        } else {
            delete[] bytes;
            bytes = nullptr;
            size = 0;
        }
    }
};

PreloadedSound* clickSound = nullptr;
PreloadedSound* flickSound = nullptr;

std::vector<SoundRecord>& log()
{
    static std::vector<SoundRecord>* records = new std::vector<SoundRecord>();
    return *records;
}

void noteStarted(uint32_t time, int32_t kind)
{
    if (os::runLogsKept()) log().push_back(SoundRecord{time, kind});
}

std::wstring inInstallFolder(const wchar_t* name) { return installFolder + L"\\" + name; }

// The sound starts `delay` ms from now (see waitBeforeSound).
void playFromMemory(int32_t kind, PreloadedSound*& sound, const wchar_t* name, os::DWORD delay)
{
    std::wstring path = inInstallFolder(name);
    if (sound == nullptr) sound = new PreloadedSound();
    if (!sound->loaded) sound->load(path);
    if (!sound->loaded) return;
    uint32_t startsAt = os::GetTickCount() + delay;
    // The memory form takes the file's bytes where a name would go.
    const wchar_t* image = reinterpret_cast<const wchar_t*>(sound->bytes);
    if (os::sndPlaySoundW(image, os::SND_MEMORY | os::SND_ASYNC | os::SND_NOSTOP, sound->size, delay)) {
        noteStarted(startsAt, kind);
    }
}

constexpr os::DWORD kWaitBeforeSoundMs = 40;

// The 40 ms before every sound. Where the game shows each frame as soon as it is drawn (the desktop
// window, the page), a click starts 40 ms late instead of holding the game up: the key it answers is
// seen at once, and the click is still heard 40 ms after it. Every other sound, and every sound of a
// scripted run, waits with the game, as on the phone. Answers how late the sound starts.
os::DWORD waitBeforeSound(int32_t kind)
{
    if (kind == SOUND_CLICK && os::RestsWhenStill()) return kWaitBeforeSoundMs;
    os::Sleep(kWaitBeforeSoundMs);
    return 0;
}

}  // namespace

void makePreloadedSounds()
{
    // A play from memory has copied the samples it plays, so the old bytes may go at once.
    delete clickSound;
    delete flickSound;
    clickSound = new PreloadedSound();
    flickSound = new PreloadedSound();
}

const std::vector<SoundRecord>& soundLog() { return log(); }

void playSound(int32_t kind, bool soundsOn)
{
    if (!soundsOn || kind == SOUND_NONE) return;
    const os::DWORD delay = waitBeforeSound(kind);
    switch (kind) {
        case SOUND_CLICK:
            playFromMemory(kind, clickSound, L"VantrelWorks_ButtonClick.wav", delay);
            break;
        case SOUND_FLICK:
            playFromMemory(kind, flickSound, L"VantrelWorks_Cardflick.wav", delay);
            break;
        case SOUND_REFUSAL: {
            // The system's own name "\Default.wav" in "\Windows\%s" doubles the separator, which the file
            // system reads as one; the path is built with one.
            wchar_t path[64];
            std::swprintf(path, 64, L"\\Windows\\%ls", L"Default.wav");
            uint32_t now = os::GetTickCount();
            if (os::PlaySoundW(path, nullptr, os::SND_FILENAME | os::SND_ASYNC)) noteStarted(now, kind);
            break;
        }
        case SOUND_WON: {
            std::wstring path = inInstallFolder(L"VantrelWorks_GameWon.wav");
            uint32_t now = os::GetTickCount();
            // Synchronous: the call returns when the sound has ended; it is logged from its start.
            if (os::PlaySoundW(path.c_str(), nullptr, os::SND_FILENAME | os::SND_NODEFAULT)) noteStarted(now, kind);
            break;
        }
        default:
            break;
    }
}
