// SPDX-License-Identifier: GPL-3.0-or-later
// The window's scale: the largest that fits by default, and a requested scale larger than the screen
// reduced to the largest that fits, with a note saying so.
#ifdef FREECELL_HAVE_SDL

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlBackend.h"

namespace {

struct ScaleCase {
    int requested, width, height;
    int scale;
    const char* note;
};

TEST(WindowScale, ARequestedScaleIsKeptWhereItFitsAndReducedWithANoteWhereNot)
{
    const ScaleCase cases[] = {
        {0, 1024, 768, 3, ""},
        {0, 4000, 3000, 8, ""},
        {0, 100, 100, 1, ""},
        {2, 1024, 768, 2, ""},
        {6, 4000, 3000, 6, ""},
        {8, 1024, 768, 3, "--scale 8 does not fit the screen (1024 x 768 usable); using 3"},
        {5, 200, 200, 1, "--scale 5 does not fit the screen (200 x 200 usable); using 1"},
    };
    for (const ScaleCase& c : cases) {
        DesktopOptions options;
        options.scale = c.requested;
        options.skin = window::Skin::None;
        desktop::WindowChoice choice = desktop::chooseWindow(options, c.width, c.height);
        EXPECT_EQ(choice.scale, c.scale) << c.requested;
        EXPECT_EQ(choice.note, c.note);
    }
}

}  // namespace

#endif  // FREECELL_HAVE_SDL
