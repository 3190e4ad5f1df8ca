// SPDX-License-Identifier: GPL-3.0-or-later
// The layers of the source tree: every include of the tree's own headers runs one way, downwards, as
// the table says which folder may include which.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder and the folders its files may include (itself always among them). A file takes the row of
// the longest folder that holds it.
struct Layer {
    std::string folder;
    std::vector<std::string> mayInclude;
};

const std::vector<Layer>& layers()
{
    static const std::vector<Layer> table = {
        // The rules as values: nothing beneath them, no drawing, sound, screens or phone services.
        {"rules", {"rules"}},
        // The game code: each folder on those below it and the phone services.
        {"lib", {"lib", "platform/os"}},
        {"cards", {"cards", "rules", "lib", "platform/os"}},
        {"store", {"store", "cards", "lib", "platform/os"}},
        {"sound", {"sound", "store", "lib", "platform/os"}},
        {"gfx", {"gfx", "store", "cards", "lib", "platform/os"}},
        {"game", {"game", "rules", "gfx", "sound", "store", "cards", "lib", "platform/os"}},
        {"screens", {"screens", "game", "rules", "gfx", "sound", "store", "cards", "lib", "platform/os"}},
        // The solver, hint and verdict: on the rules alone; the game never includes it.
        {"assist", {"assist", "rules"}},
        // The game's own shell on top: the game code, and the backends it picks at the program's entry.
        {"app", {"app", "assist", "screens", "game", "rules", "gfx", "sound", "store", "cards", "lib", "platform"}},
        // The platform: the services, then the backends on them.
        {"platform/os", {"platform/os"}},
        {"platform/window", {"platform/window", "platform/os"}},
        {"platform/headless", {"platform/headless", "platform/window", "platform/os"}},
        {"platform/sdl", {"platform/sdl", "platform/window", "platform/os"}},
        {"platform/web", {"platform/web", "platform/window", "platform/os"}},
    };
    return table;
}

const Layer* layerOf(const std::string& path)
{
    const Layer* found = nullptr;
    for (const Layer& layer : layers()) {
        if (path.rfind(layer.folder + "/", 0) == 0 && (found == nullptr || layer.folder.size() > found->folder.size())) {
            found = &layer;
        }
    }
    return found;
}

bool allowed(const Layer& layer, const std::string& included)
{
    for (const std::string& folder : layer.mayInclude) {
        if (included.rfind(folder + "/", 0) == 0) return true;
    }
    return false;
}

// The tree's own headers a file includes: "folder/.../name.h", with the line each stands on.
std::vector<std::pair<int, std::string>> ownIncludes(const fs::path& file)
{
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+/[^"]+)\")");
    std::vector<std::pair<int, std::string>> found;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch match;
        if (std::regex_search(line, match, include)) found.emplace_back(number, match[1]);
    }
    return found;
}

TEST(Layers, EveryIncludeRunsDownwards)
{
    const fs::path root = FREECELL_SOURCE_DIR;
    int checked = 0;
    for (const Layer& top : layers()) {
        std::error_code ec;
        if (!fs::is_directory(root / top.folder, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top.folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            const std::string path = fs::relative(entry.path(), root).generic_string();
            // A folder inside another is read with its own row.
            const Layer* layer = layerOf(path);
            if (layer != &top) continue;
            for (const auto& [line, included] : ownIncludes(entry.path())) {
                ++checked;
                EXPECT_TRUE(allowed(*layer, included)) << path << ":" << line << " includes " << included;
            }
        }
    }
    EXPECT_GT(checked, 0) << "no file of a layer was read under " << root;
}

}  // namespace
