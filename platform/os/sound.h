// SPDX-License-Identifier: GPL-3.0-or-later
// WAV playback of the emulated device.
#pragma once

#include "platform/os/types.h"

namespace os {

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_FILENAME = 0x00020000;

// Plays a WAV file (SND_FILENAME) from a phone path; SND_ASYNC returns at once, otherwise the call
// returns when the sound has ended. Answers whether the sound started.
BOOL PlaySoundW(const WCHAR* sound, HANDLE module, DWORD flags);
// Plays a WAV image held in memory (SND_MEMORY: the pointer is the file's bytes, imageSize their count,
// so that a damaged header cannot make the player read past them). With SND_NOSTOP a sound that is
// still playing is not cut off: the request is dropped and answers FALSE. Our own: an asynchronous
// sound may start startsAfterMs from now, the request taking effect then (a sound still playing then
// is the one SND_NOSTOP gives way to).
BOOL sndPlaySoundW(const WCHAR* sound, UINT flags, DWORD imageSize = 0, DWORD startsAfterMs = 0);

}  // namespace os
