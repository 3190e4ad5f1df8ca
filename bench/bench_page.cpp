// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's picture with the drawn phone: a frame whose whole display changed, painted into
// the window picture at scale 1 and turned into the canvas's RGBA. bench/web_page.sh runs the same
// frames in wasm (freecell_page_picture_frames) and sets the two side by side.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DisplayPattern.h"
#include "platform/os/device.h"
#include "platform/web/PagePicture.h"
#include "platform/window/SkinArt.h"

namespace {

void BM_PagePictureWholeDisplayChanged(benchmark::State& state)
{
    auto art = std::make_shared<window::SkinArt>();
    std::string error;
    if (!window::loadSkinArt(os::findDataFolder(), art.get(), &error)) std::abort();
    web::PagePicture picture(art);
    const std::vector<uint16_t> frames[2] = {patternedDisplay(1), patternedDisplay(2)};
    picture.update(frames[1].data());
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(picture.update(frames[k].data()));
        k ^= 1;
    }
}

}  // namespace

BENCHMARK(BM_PagePictureWholeDisplayChanged);
