// SPDX-License-Identifier: GPL-3.0-or-later
// The splash screen, shown until 2000 ms after the images were loaded; then the first game is dealt.
#pragma once

struct Screen;

extern const Screen kSplashScreen;
