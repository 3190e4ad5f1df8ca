// SPDX-License-Identifier: GPL-3.0-or-later
// Reference frames: a 176 x 220 frame compared pixel for pixel with tests/reference/NAME.png. With
// FREECELL_UPDATE_REFERENCES=1 the frame is written as the new reference instead. On a mismatch the
// actual frame is written beside the test's scratch files and the first differing pixel is named.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/Surface.h"
#include "platform/os/display.h"
#include "platform/os/png.h"

namespace testing_support {

inline std::string referencePath(const std::string& name)
{
    return std::string(FREECELL_TESTS_DIR) + "/reference/" + name + ".png";
}

inline bool updatingReferences()
{
    const char* flag = std::getenv("FREECELL_UPDATE_REFERENCES");
    return flag != nullptr && std::strcmp(flag, "1") == 0;
}

// Where a mismatching frame is written for a look.
inline std::string actualFramePath(const std::string& name)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "freecell-reference-actual";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / (name + ".png")).string();
}

inline std::vector<uint8_t> widenFrame(const Pixel* pixels)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT * 3);
    for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) os::widen565(pixels[i], &rgb[3 * i]);
    return rgb;
}

// Compares two RGB frames; the failure names the first pixel that differs.
inline ::testing::AssertionResult sameRgbFrames(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual)
{
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure() << "sizes differ: " << expected.size() << " and " << actual.size();
    }
    for (size_t i = 0; i < expected.size(); i += 3) {
        if (std::memcmp(&expected[i], &actual[i], 3) == 0) continue;
        const size_t pixel = i / 3;
        return ::testing::AssertionFailure()
               << "first difference at (" << pixel % SCREEN_WIDTH << ", " << pixel / SCREEN_WIDTH << "): expected rgb("
               << int{expected[i]} << "," << int{expected[i + 1]} << "," << int{expected[i + 2]} << ") got rgb("
               << int{actual[i]} << "," << int{actual[i + 1]} << "," << int{actual[i + 2]} << ")";
    }
    return ::testing::AssertionSuccess();
}

// The frame of 5-6-5 pixels against the reference NAME.
inline ::testing::AssertionResult matchesReference(const std::string& name, const Pixel* pixels)
{
    const std::string reference = referencePath(name);
    if (updatingReferences()) {
        if (!os::writePng565(reference, pixels, SCREEN_WIDTH, SCREEN_HEIGHT)) {
            return ::testing::AssertionFailure() << "cannot write " << reference;
        }
        return ::testing::AssertionSuccess();
    }
    std::vector<uint8_t> expected;
    int width = 0;
    int height = 0;
    if (!os::readPngRgb(reference, &expected, &width, &height)) {
        return ::testing::AssertionFailure() << "no reference " << reference
                                             << " (make it with FREECELL_UPDATE_REFERENCES=1)";
    }
    if (width != SCREEN_WIDTH || height != SCREEN_HEIGHT) {
        return ::testing::AssertionFailure() << reference << " is " << width << " x " << height;
    }
    ::testing::AssertionResult same = sameRgbFrames(expected, widenFrame(pixels));
    if (!same) {
        const std::string actual = actualFramePath(name);
        os::writePng565(actual, pixels, SCREEN_WIDTH, SCREEN_HEIGHT);
        return same << "; " << name << " as drawn: " << actual;
    }
    return same;
}

// A PNG file (a headless shot) against the reference NAME.
inline ::testing::AssertionResult pngMatchesReference(const std::string& name, const std::string& file)
{
    std::vector<uint8_t> rgb;
    int width = 0;
    int height = 0;
    if (!os::readPngRgb(file, &rgb, &width, &height) || width != SCREEN_WIDTH || height != SCREEN_HEIGHT) {
        return ::testing::AssertionFailure() << "cannot read a 176 x 220 frame from " << file;
    }
    // Narrowing the shot back to 5-6-5 is exact: its pixels were widened by bit replication.
    std::vector<Pixel> pixels(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<Pixel>(((rgb[3 * i] >> 3) << 11) | ((rgb[3 * i + 1] >> 2) << 5) | (rgb[3 * i + 2] >> 3));
    }
    return matchesReference(name, pixels.data());
}

}  // namespace testing_support
