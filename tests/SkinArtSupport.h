// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn phone's art as committed in data/, loaded once for the tests that paint or check it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window/SkinArt.h"

namespace testing_support {

inline std::shared_ptr<const window::SkinArt> committedSkinArt()
{
    static const std::shared_ptr<const window::SkinArt> art = [] {
        auto loaded = std::make_shared<window::SkinArt>();
        std::string error;
        EXPECT_TRUE(window::loadSkinArt(FREECELL_SOURCE_DIR "/data", loaded.get(), &error)) << error;
        return loaded;
    }();
    return art;
}

}  // namespace testing_support
