// SPDX-License-Identifier: GPL-3.0-or-later
// The window picture at scale 4 with the drawn phone: a frame whose whole display changed, one where
// the cursor moved, one where nothing did, and the yardstick of the goal, a plain copy of a picture
// of the window's size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DisplayPattern.h"
#include "platform/os/device.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowPicture.h"

namespace {

constexpr int kScale = 4;

std::shared_ptr<const window::SkinArt> art()
{
    static std::shared_ptr<const window::SkinArt> loaded = [] {
        auto a = std::make_shared<window::SkinArt>();
        std::string error;
        if (!window::loadSkinArt(os::findDataFolder(), a.get(), &error)) std::abort();
        return a;
    }();
    return loaded;
}

std::vector<uint16_t> frame(uint16_t seed) { return patternedDisplay(seed); }

window::WindowPicture& picture()
{
    static window::WindowPicture* made = [] {
        auto* p = new window::WindowPicture();
        p->setArt(art());
        p->configure(kScale, window::Skin::Phone);
        return p;
    }();
    return *made;
}

void BM_WindowPicturePlainCopy(benchmark::State& state)
{
    const size_t pixels = size_t(picture().width()) * picture().height();
    std::vector<uint32_t> from(pixels, 0xFF102030u), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// The two frames presented in turn, each differing from the one before.
void presentInTurn(benchmark::State& state, const std::vector<uint16_t> (&frames)[2])
{
    window::WindowPicture& p = picture();
    p.update(frames[1].data());
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.update(frames[k].data()));
        k ^= 1;
    }
}

// Every pixel of the display differs from the frame before: the most a changed frame can cost.
void BM_WindowPictureWholeDisplayChanged(benchmark::State& state)
{
    const std::vector<uint16_t> frames[2] = {frame(1), frame(2)};
    presentInTurn(state, frames);
}

// The cursor went from one card to the next: two small parts of the display changed.
void BM_WindowPictureCursorMoved(benchmark::State& state)
{
    std::vector<uint16_t> frames[2] = {frame(1), frame(1)};
    for (int y = 80; y < 114; ++y) {
        for (int x = 0; x < 24; ++x) frames[1][size_t(y) * 176 + 3 + x] ^= 0xFFFF;
        for (int x = 0; x < 24; ++x) frames[1][size_t(y) * 176 + 24 + x] ^= 0x00FF;
    }
    presentInTurn(state, frames);
}

// What a frame that drew the same display costs the window picture: finding that nothing changed (a
// still board draws no such frames: it sleeps).
void BM_WindowPictureUnchanged(benchmark::State& state)
{
    const std::vector<uint16_t> still = frame(3);
    window::WindowPicture& p = picture();
    p.update(still.data());
    for (auto _ : state) benchmark::DoNotOptimize(p.update(still.data()));
}

BENCHMARK(BM_WindowPicturePlainCopy);
BENCHMARK(BM_WindowPictureWholeDisplayChanged);
BENCHMARK(BM_WindowPictureCursorMoved);
BENCHMARK(BM_WindowPictureUnchanged);

}  // namespace
