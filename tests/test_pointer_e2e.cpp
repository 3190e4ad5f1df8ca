// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer through the real program run headless: a whole deal won by taps alone and again by drag
// and drop, each move leaving the state the keys leave; clicks on the drawn keys playing as the keys;
// and the window's picture holding the display's shot inside the drawn phone.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "PointerSupport.h"
#include "Solver.h"
#include "game/DealListing.h"
#include "platform/os/png.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"

using testing_support::HeadlessRun;
using testing_support::Spot;

namespace {

// Both the solver's plan and the device's registry take this number: the moves scripted here fit
// the board only when the two agree.
constexpr int32_t kGameNumber = 617;

// Rewrites a dword that the hive already holds; it cannot add one. A name that is missing, or a
// value equal to the one stored, leaves the text unchanged and fails the assertion before anything
// is written. The name goes into the pattern as it is, so it must hold no regex characters.
void setHiveValue(const std::string& hive, const std::string& name, uint32_t value)
{
    std::ifstream in(hive);
    std::stringstream text;
    text << in.rdbuf();
    // Quotes, "=dword:", eight digits and the terminator take 18 bytes, which leaves 46 for the
    // name. GameNum with 617 gives "GameNum"=dword:00000269.
    char replacement[64];
    std::snprintf(replacement, sizeof replacement, "\"%s\"=dword:%08x", name.c_str(), value);
    std::string edited = std::regex_replace(text.str(), std::regex("\"" + name + "\"=dword:[0-9a-fA-F]{8}"), replacement);
    ASSERT_NE(edited, text.str()) << name << " not in the hive";
    std::ofstream(hive, std::ios::trunc) << edited;
}

// A device that deals the game at once, without animations.
void prepareDevice(HeadlessRun& run)
{
    // This first run has to come before the edits: they read the registry file and need both
    // values present in it.
    ASSERT_EQ(run.run("wait 100\n").status, 0);
    setHiveValue(run.device + "/registry.reg", "AnimationSpeed", 0);
    setHiveValue(run.device + "/registry.reg", "GameNum", kGameNumber);
}

std::string point(Spot at) { return std::to_string(at.x) + " " + std::to_string(at.y); }

// Where a tap picks up a move's cards. On a column the height is fixed, whatever its length, since
// the tap does not say how many cards go; a drag has to, and uses cardsCarriedBy.
Spot sourceOf(const solver::Step& step)
{
    const bool fromFreeCell = step.kind == solver::Kind::FreeCellToHome || step.kind == solver::Kind::FreeCellToColumn;
    return fromFreeCell ? testing_support::freeCellPoint(step.from) : testing_support::columnPoint(step.from, 150);
}

// On the card that the move carries first (for a run, its deepest card), a few rows into what shows of it.
Spot cardsCarriedBy(const solver::Step& step, const solver::Position& position)
{
    if (step.kind == solver::Kind::FreeCellToHome || step.kind == solver::Kind::FreeCellToColumn) {
        return testing_support::freeCellPoint(step.from);
    }
    // The position must be the one before the move: the column's length then still counts the
    // cards about to leave.
    const int n = static_cast<int>(position.columns[step.from].size());
    // Only a move between columns can carry a run; other moves from a column take its last card.
    const int count = step.kind == solver::Kind::ColumnToColumn ? position.runToMove(step.from, step.to) : 1;
    // With 7 cards and a run of 3, the deepest card carried has 4 above it, so its top lies 4
    // spacings below COLUMN_Y. The spacing depends on the column's length and on which side of the
    // board it stands.
    const int y = COLUMN_Y + columnSpacing(n, step.from < LEFT_COLUMN_COUNT) * (n - count) + 4;
    return testing_support::columnPoint(step.from, y);
}

// Where a tap or a drop puts the cards down. Moves that end on a column fall to the default, at
// one fixed height.
Spot targetOf(const solver::Step& step)
{
    switch (step.kind) {
        case solver::Kind::ColumnToFreeCell: return testing_support::freeCellPoint(step.to);
        case solver::Kind::ColumnToHome:
        case solver::Kind::FreeCellToHome: return testing_support::homeCellPoint(step.to);
        default: return testing_support::columnPoint(step.to, 200);
    }
}

bool homeward(const solver::Step& step)
{
    return step.kind == solver::Kind::ColumnToHome || step.kind == solver::Kind::FreeCellToHome;
}

enum class Way { Keys, Taps, Drags };

// The script of the moves, a state after each: by the keys, by taps (a card home by a double-click),
// or by dragging the cards each move carries to their place.
std::string movesScript(const std::vector<solver::Step>& steps, Way way)
{
    std::string script = "wait 4000\n";
    // The cursor starts on the first column, in the lower row. The keys are worked out one step at
    // a time, so that a state can be written between moves, and each step must start where the
    // last one left the cursor.
    int row = 1, column = 0;
    solver::Position position = solver::parseDeal(dealListing(kGameNumber));
    for (size_t i = 0; i < steps.size(); ++i) {
        const solver::Step& step = steps[i];
        if (way == Way::Keys) {
            for (const std::string& key : solver::keysFor({step}, row, column)) script += "key " + key + "\n";
            std::tie(row, column) = solver::cursorAfter(step);
        } else if (way == Way::Taps) {
            if (homeward(step)) {
                script += "double-tap " + point(sourceOf(step)) + "\n";
            } else {
                // The first tap names the cards and the second their place, so both points come
                // from the same step.
                script += "tap " + point(sourceOf(step)) + "\ntap " + point(targetOf(step)) + "\n";
            }
        } else {
            const Spot from = cardsCarriedBy(step, position), to = targetOf(step);
            script += "pointer down " + point(from) + "\nwait 60\n";
            // The pointer passes through the midpoint, so the drag arrives in two movements: from
            // (20, 100) to (60, 200) it goes by way of (40, 150).
            script += "pointer move " + point(Spot{(from.x + to.x) / 2, (from.y + to.y) / 2}) + "\nwait 60\n";
            // A tap beside the banner, where it does nothing, lets the frames after the drop run.
            script += "pointer move " + point(to) + "\nwait 60\npointer up " + point(to) + "\ntap 5 5\n";
        }
        script += "state move" + std::to_string(i) + ".json\n";
        // Applied after the script for this step is built, because cardsCarriedBy needs the board
        // as it stood before the move.
        position.apply(step, true);
    }
    return script + "wait 5000\nstate end.json\n";
}

// What a move leaves that the keys and the pointer must agree on (sounds, time and frames differ: the
// keys click as the cursor goes).
nlohmann::json played(const nlohmann::json& state)
{
    // Only the fields named here are compared. The state is const, so each of them must exist in
    // it: reading a missing key that way is undefined in the JSON library.
    nlohmann::json out;
    for (const char* field : {"screenState", "columns", "freeCells", "homeCells", "cursor", "selection",
                              "historyPosition", "historyLength", "gamesWon", "gamesPlayed", "messages"}) {
        out[field] = state[field];
    }
    for (auto& message : out["messages"]) message.erase("time");
    // Nothing selected, the column left in the selection means nothing (a hot key selects none first).
    if (out["selection"]["row"] == -1) out["selection"]["column"] = nullptr;
    return out;
}

TEST(PointerEndToEnd, AWholeDealIsWonByTapsAndByDragAndDropAsByTheKeys)
{
    const std::vector<solver::Step> steps = solver::solve(solver::parseDeal(dealListing(kGameNumber)), true);
    ASSERT_FALSE(steps.empty()) << "the solver found no way";
    std::vector<std::vector<nlohmann::json>> runs;
    // The keys go first: runs[0] is what the other two ways are measured against.
    for (Way way : {Way::Keys, Way::Taps, Way::Drags}) {
        HeadlessRun run;
        prepareDevice(run);
        auto result = run.run(movesScript(steps, way));
        ASSERT_EQ(result.status, 0) << result.errors;
        std::vector<nlohmann::json> states;
        for (size_t i = 0; i < steps.size(); ++i) states.push_back(played(run.state("move" + std::to_string(i) + ".json")));
        // The end state follows the states after each move, so a run holds one more entry than
        // there are steps; a mismatch reported after move steps.size() is in the end state.
        states.push_back(played(run.state("end.json")));
        runs.push_back(states);
    }
    const nlohmann::json& won = runs[0].back();
    // The keys' own win is checked first, or three runs that all failed alike would compare equal.
    ASSERT_EQ(won["screenState"], 5) << "the keys won the deal";
    ASSERT_EQ(won["gamesWon"], 1);
    for (size_t way = 1; way < runs.size(); ++way) {
        SCOPED_TRACE(way == 1 ? "taps" : "drag and drop");
        for (size_t i = 0; i < runs[0].size(); ++i) {
            // Stops at the first difference, since the states after it would mostly repeat the
            // same divergence.
            ASSERT_EQ(runs[way][i], runs[0][i]) << "after move " << i;
        }
    }
}

window::WindowLayout printedLayout(int scale, window::Skin skin = window::Skin::Phone)
{
    return window::windowLayout(scale, skin);
}

// The middle of a drawn key in window pixels, at the layout's scale. An unknown name records a
// failure and still returns a point, so the script can be completed.
Spot keyCentre(const window::WindowLayout& layout, const std::string& name)
{
    for (const window::KeyArea& a : layout.keys) {
        if (name == a.key->name) return Spot{a.box.x + a.box.width / 2, a.box.y + a.box.height / 2};
    }
    ADD_FAILURE() << "no drawn key " << name;
    return Spot{0, 0};
}

TEST(PointerEndToEnd, ClicksOnTheDrawnKeysOfEitherPhonePlayAsTheKeys)
{
    // Into the menu, down to Options, a speed changed, Done; a card home and one to a free cell.
    const std::vector<std::string> keys = {"soft2", "down", "down", "down", "down", "action", "down",
                                           "right", "soft1", "3", "right", "1", "7", "9"};
    for (window::Skin skin : {window::Skin::Phone, window::Skin::Landscape}) {
        SCOPED_TRACE(window::skinName(skin));
        // The scale must match the --scale given to the program below, or the clicks would miss
        // the keys.
        const window::WindowLayout layout = printedLayout(2, skin);
        std::string byKeys = "wait 4000\n", byClicks = "wait 4000\n";
        for (const std::string& key : keys) {
            byKeys += "key " + key + "\n";
            byClicks += "click " + point(keyCentre(layout, key)) + "\n";
        }
        std::vector<nlohmann::json> ends;
        for (const std::string& script : {byKeys, byClicks}) {
            HeadlessRun run;
            prepareDevice(run);
            auto result = run.run(script + "state end.json\n", std::string("--scale 2 --skin ") + window::skinName(skin));
            ASSERT_EQ(result.status, 0) << result.errors;
            nlohmann::json end = run.state("end.json");
            end.erase("time");
            end.erase("frames");
            // The sounds are compared by number alone, not by their contents.
            end["sounds"] = end["sounds"].size();
            ends.push_back(end);
        }
        // The device was prepared with speed 0, so a 1 shows that the keys reached the option and
        // changed it; equal ends alone would not.
        EXPECT_EQ(ends[0]["animationSpeed"], 1);
        EXPECT_EQ(ends[1], ends[0]);
    }
}

TEST(PointerEndToEnd, TheWindowsPictureIsTheDisplaysShotInsideEitherDrawnPhone)
{
    window::SkinArt art;
    std::string error;
    ASSERT_TRUE(window::loadSkinArt(FREECELL_SOURCE_DIR "/data", &art, &error)) << error;
    for (window::Skin skin : {window::Skin::Phone, window::Skin::Landscape}) {
        SCOPED_TRACE(window::skinName(skin));
        const window::SkinPictures& pictures = skin == window::Skin::Phone ? art.phone : art.landscape;
        HeadlessRun run;
        auto result = run.run("wait 4000\nshot display.png\nshot-window phone.png\n",
                              std::string("--scale 3 --skin ") + window::skinName(skin));
        ASSERT_EQ(result.status, 0) << result.errors;
        std::vector<uint8_t> display, phone;
        int dw = 0, dh = 0, pw = 0, ph = 0;
        ASSERT_TRUE(os::readPngRgb(run.path("display.png"), &display, &dw, &dh));
        ASSERT_TRUE(os::readPngRgb(run.path("phone.png"), &phone, &pw, &ph));
        const window::WindowLayout layout = printedLayout(3, skin);
        // The sizes are settled before the loop, which uses the window's coordinates to index the
        // display and the art.
        ASSERT_EQ(pw, layout.width);
        ASSERT_EQ(ph, layout.height);
        // Wrong pixels are counted, so a bad picture gives one failure with its extent and not one
        // for each pixel.
        size_t wrong = 0;
        for (int y = 0; y < ph; ++y) {
            for (int x = 0; x < pw; ++x) {
                const uint8_t* got = &phone[(size_t(y) * pw + x) * 3];
                uint8_t expected[3];
                if (layout.display.contains(x, y)) {
                    // Each display pixel fills a block of 3 by 3: an offset of 7 into the display
                    // area reads its column 2.
                    const uint8_t* d = &display[(size_t((y - layout.display.y) / 3) * dw + (x - layout.display.x) / 3) * 3];
                    std::copy(d, d + 3, expected);
                } else {
                    // The body with the legends, nothing lit: the art enlarged.
                    const size_t at = size_t(y / 3) * pictures.body.width + x / 3;
                    const uint32_t legend = pictures.legends.pixels[at];
                    // A legend's pixel covers the body only when its top byte, the alpha, is 255.
                    // The colour follows as red, green and blue: 0xFF102030 gives 16, 32, 48.
                    const uint32_t c = (legend >> 24) == 255 ? legend : pictures.body.pixels[at];
                    expected[0] = uint8_t(c >> 16), expected[1] = uint8_t(c >> 8), expected[2] = uint8_t(c);
                }
                wrong += !std::equal(expected, expected + 3, got);
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
    int dw = 0, dh = 0, pw = 0, ph = 0;
    HeadlessRun bare;
    auto result = bare.run("wait 4000\nshot display.png\nshot-window window.png\n", "--scale 2 --skin none");
    ASSERT_EQ(result.status, 0) << result.errors;
    std::vector<uint8_t> small, big;
    ASSERT_TRUE(os::readPngRgb(bare.path("display.png"), &small, &dw, &dh));
    ASSERT_TRUE(os::readPngRgb(bare.path("window.png"), &big, &pw, &ph));
    // Without a skin the window is the display alone, doubled: 176 by 220 becomes 352 by 440.
    ASSERT_EQ(pw, 352);
    ASSERT_EQ(ph, 440);
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x) {
            // Halving the coordinates finds the source pixel: (351, 439) comes from (175, 219).
            // The first wrong pixel ends the test and prints its place.
            ASSERT_TRUE(std::equal(&big[(size_t(y) * pw + x) * 3], &big[(size_t(y) * pw + x) * 3] + 3,
                                   &small[(size_t(y / 2) * dw + x / 2) * 3]))
                << x << "," << y;
        }
    }
}

}  // namespace
