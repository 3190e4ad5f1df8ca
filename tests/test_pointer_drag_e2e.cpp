// SPDX-License-Identifier: GPL-3.0-or-later
// Runs dragged through the real program run headless: taken, refused by the rules, and beyond the
// room to move them. The window's picture shows the run carried whole with the place that takes it
// marked, and a refused run gliding back; the display memory and the state end as the same moves by
// the keys leave them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "PointerSupport.h"
#include "Solver.h"
#include "game/DealListing.h"
#include "platform/os/png.h"

using testing_support::HeadlessRun;
using testing_support::Spot;

namespace {

// The run rule alone, before the room is counted: how many cards of column s the game would carry
// onto column d (0: none fits).
int runOnto(const solver::Position& p, int s, int d)
{
    const auto& S = p.columns[s];
    const auto& D = p.columns[d];
    if (S.empty() || D.empty() || s == d) return 0;
    solver::CardCode below = solver::NO_CARD;
    for (int i = static_cast<int>(S.size()) - 1; i >= 0; --i) {
        const solver::CardCode c = S[i];
        if (below != solver::NO_CARD &&
            !(solver::rankOf(c) == solver::rankOf(below) + 1 && solver::isRedCard(c) != solver::isRedCard(below))) {
            return 0;
        }
        below = c;
        if (solver::rankOf(c) == solver::rankOf(D.back()) - 1) {
            return solver::isRedCard(c) != solver::isRedCard(D.back()) ? static_cast<int>(S.size()) - i : 0;
        }
    }
    return 0;
}

int room(const solver::Position& p, int d) { return (p.emptyFreeCells() + 1) * (p.emptyColumnsBut(d) + 1); }

// A position on the way to a deal's win (the keys reach it), with a run of two or more cards at the end
// of column `from` that column `onto` takes by the run rule, and a column `refusing` that takes none
// of it.
struct Situation {
    int gameNumber = 0;
    std::vector<solver::Step> before;  // the moves that lead there
    solver::Position position;
    int from = -1, onto = -1, refusing = -1;
    int count = 0;
};

std::optional<Situation> findSituation(bool beyondTheRoom)
{
    for (int number : {617, 1, 2, 3, 5, 8, 13, 21}) {
        const solver::Position start = solver::parseDeal(dealListing(number));
        const std::vector<solver::Step> line = solver::solve(start, true);
        solver::Position p = start;
        for (size_t at = 0; at <= line.size(); ++at) {
            for (int s = 0; s < 8; ++s) {
                for (int d = 0; d < 8; ++d) {
                    const int count = runOnto(p, s, d);
                    if (count < 2 || (count > room(p, d)) != beyondTheRoom || p.emptyColumnsBut(-1) > 0) continue;
                    for (int r = 0; r < 8; ++r) {
                        if (r == s || p.columns[r].empty() || runOnto(p, s, r) != 0) continue;
                        return Situation{number, std::vector<solver::Step>(line.begin(), line.begin() + at), p, s, d, r, count};
                    }
                }
            }
            if (at < line.size()) p.apply(line[at], true);
        }
    }
    return std::nullopt;
}

std::string point(Spot at) { return std::to_string(at.x) + " " + std::to_string(at.y); }

int columnCardTop(const solver::Position& p, int column, int depth)
{
    return COLUMN_Y + columnSpacing(static_cast<int>(p.columns[column].size()), column < LEFT_COLUMN_COUNT) * depth;
}

// A few rows into the card at depth of the column: what shows of it.
Spot onCard(const solver::Position& p, int column, int depth)
{
    return Spot{COLUMN_X + SLOT_PITCH * column + 10, columnCardTop(p, column, depth) + 4};
}

// Over the exposed card of a column.
Spot overExposed(const solver::Position& p, int column)
{
    return Spot{COLUMN_X + SLOT_PITCH * column + 10, columnCardTop(p, column, static_cast<int>(p.columns[column].size()) - 1) + 12};
}

std::string keysScript(const std::vector<std::string>& keys)
{
    std::string script;
    for (const std::string& key : keys) script += "key " + key + "\n";
    return script;
}

// The keys from the cursor's place to another, the shorter way round, as the game's cursor goes.
std::vector<std::string> cursorKeys(int row, int column, int toRow, int toColumn)
{
    std::vector<std::string> keys;
    if (toRow != row) keys.push_back(toRow == 0 ? "up" : "down");
    const int right = (toColumn - column + 8) % 8;
    for (int i = 0; i < (right <= 4 ? right : 8 - right); ++i) keys.push_back(right <= 4 ? "right" : "left");
    return keys;
}

void append(std::vector<std::string>& keys, const std::vector<std::string>& more) { keys.insert(keys.end(), more.begin(), more.end()); }

struct Picture {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
    bool same(int x, int y, const Picture& other, int ox, int oy) const
    {
        return std::equal(at(x, y), at(x, y) + 3, other.at(ox, oy));
    }
    bool is(int x, int y, uint8_t r, uint8_t g, uint8_t b) const
    {
        return at(x, y)[0] == r && at(x, y)[1] == g && at(x, y)[2] == b;
    }
};

Picture readPicture(const std::string& path)
{
    Picture p;
    EXPECT_TRUE(os::readPngRgb(path, &p.rgb, &p.width, &p.height)) << path;
    return p;
}

// The cards' top rows as the board shows them lie at (x, y) of the picture.
bool showsCardTopAt(const Picture& picture, int x, int y, const Picture& board, int boardX, int boardY, int rows)
{
    for (int dy = 0; dy < rows; ++dy) {
        for (int dx = 3; dx < CARD_WIDTH - 3; ++dx) {
            if (!picture.same(x + dx, y + dy, board, boardX + dx, boardY + dy)) return false;
        }
    }
    return true;
}

// What the moves leave that the keys and the pointer agree on: the keys' cursor clicks aside.
nlohmann::json played(nlohmann::json state)
{
    state.erase("time");
    state.erase("frames");
    nlohmann::json sounds = nlohmann::json::array();
    for (const auto& sound : state["sounds"]) {
        if (sound["kind"] != 1) sounds.push_back(sound["kind"]);
    }
    state["sounds"] = sounds;
    for (auto& message : state["messages"]) message.erase("time");
    if (state["selection"]["row"] == -1) state["selection"]["column"] = nullptr;
    return state;
}

class PointerDrag : public testing::Test {
protected:
    // A device dealing the situation's game at once, without animations, played up to the situation.
    std::string prepare(HeadlessRun& run, const Situation& s)
    {
        EXPECT_EQ(run.run("wait 100\n").status, 0);
        EXPECT_TRUE(testing_support::setHiveValue(run.device + "/registry.reg", "AnimationSpeed", 0));
        EXPECT_TRUE(testing_support::setHiveValue(run.device + "/registry.reg", "GameNum", static_cast<uint32_t>(s.gameNumber)));
        return "wait 4000\n" + keysScript(solver::keysFor(s.before)) + "wait 100\nshot board.png\n";
    }

    // The cursor after the moves that led to the situation.
    static std::pair<int, int> cursorThere(const Situation& s)
    {
        return s.before.empty() ? std::make_pair(1, 0) : solver::cursorAfter(s.before.back());
    }

    void expectSameEnd(HeadlessRun& byPointer, HeadlessRun& byKeys)
    {
        const Picture a = readPicture(byPointer.path("end.png")), b = readPicture(byKeys.path("end.png"));
        EXPECT_EQ(a.rgb, b.rgb) << "the display memory";
        EXPECT_EQ(played(byPointer.state("end.json")), played(byKeys.state("end.json")));
    }
};

TEST_F(PointerDrag, ARunTakenIsCarriedWholeOverItsMarkedPlaceAndEndsAsTheKeysMoveIt)
{
    const std::optional<Situation> found = findSituation(false);
    ASSERT_TRUE(found) << "no run to drag along the wins tried";
    const Situation& s = *found;
    const int n = static_cast<int>(s.position.columns[s.from].size());
    const Spot pressed = onCard(s.position, s.from, n - s.count), over = overExposed(s.position, s.onto);

    HeadlessRun pointer;
    std::string script = prepare(pointer, s);
    script += "pointer down " + point(pressed) + "\nwait 60\npointer move " + point(Spot{pressed.x, pressed.y + 20}) +
              "\nwait 60\npointer move " + point(over) + "\nwait 60\nshot-window over.png\nshot carrying.png\n";
    script += "pointer move " + point(overExposed(s.position, s.refusing)) + "\nwait 60\nshot-window refusing.png\n";
    script += "pointer move " + point(over) + "\nwait 60\npointer up " + point(over) + "\nwait 100\nshot end.png\n"
              "shot-window after.png\nstate end.json\n";
    auto result = pointer.run(script, "--skin none");
    ASSERT_EQ(result.status, 0) << result.errors;

    const Picture board = readPicture(pointer.path("board.png"));
    const Picture carried = readPicture(pointer.path("over.png"));
    // The run's deepest card under the pointer, held where it was taken.
    const int boardX = COLUMN_X + SLOT_PITCH * s.from, boardY = columnCardTop(s.position, s.from, n - s.count);
    const int x = over.x - (pressed.x - boardX), y = over.y - (pressed.y - boardY);
    const int spacing = columnCardTop(s.position, s.from, 1) - columnCardTop(s.position, s.from, 0);
    EXPECT_TRUE(showsCardTopAt(carried, x, y, board, boardX, boardY, spacing - 2)) << "the run's first card";
    EXPECT_TRUE(showsCardTopAt(carried, x, y + spacing, board, boardX, boardY + spacing, spacing - 2)) << "its second";
    // Where the run lay, the table shows.
    const int tableX = 1, tableY = 120;
    const int lastY = columnCardTop(s.position, s.from, n - 1);
    EXPECT_TRUE(carried.same(boardX + 10, lastY + 20, board, tableX, tableY)) << "the column shows what stays behind";
    // The place that takes them framed in green, and not one that refuses them.
    const int markX = COLUMN_X + SLOT_PITCH * s.onto - 1, markY = over.y;
    EXPECT_TRUE(carried.is(markX, markY, 0, 255, 0));
    const Picture refusing = readPicture(pointer.path("refusing.png"));
    EXPECT_FALSE(refusing.is(COLUMN_X + SLOT_PITCH * s.refusing - 1, overExposed(s.position, s.refusing).y, 0, 255, 0));
    EXPECT_FALSE(refusing.is(markX, markY, 0, 255, 0)) << "the mark follows the pointer";
    EXPECT_EQ(readPicture(pointer.path("after.png")).rgb, readPicture(pointer.path("end.png")).rgb)
        << "nothing over the display once the run is moved";

    HeadlessRun keys;
    std::string byKeys = prepare(keys, s);
    const auto [row, column] = cursorThere(s);
    std::vector<std::string> moves = cursorKeys(row, column, 1, s.from);
    moves.push_back("action");
    const std::string selected = keysScript(moves) + "wait 100\nshot selected.png\n";
    moves.clear();
    append(moves, cursorKeys(1, s.from, 1, s.onto));
    moves.push_back("action");
    result = keys.run(byKeys + selected + keysScript(moves) + "wait 100\nshot end.png\nstate end.json\n", "--skin none");
    ASSERT_EQ(result.status, 0) << result.errors;
    expectSameEnd(pointer, keys);
    EXPECT_EQ(readPicture(pointer.path("carrying.png")).rgb, readPicture(keys.path("selected.png")).rgb)
        << "the carried cards and the mark are in the window's picture only, not in the display memory";
}

// Let go over a place that refuses it, the run glides back: the game's own refusal, nothing selected
// and the cursor where it was, as the keys that try the move and then take the selection back leave it.
TEST_F(PointerDrag, ARunRefusedGlidesBackAndLeavesTheBoardAsTheKeysThatTryItAndGiveItUp)
{
    for (bool beyondTheRoom : {false, true}) {
        SCOPED_TRACE(beyondTheRoom ? "beyond the room: the game's box" : "not fitting: the game's sound");
        const std::optional<Situation> found = findSituation(beyondTheRoom);
        ASSERT_TRUE(found) << "no such run along the wins tried";
        const Situation& s = *found;
        const int n = static_cast<int>(s.position.columns[s.from].size());
        // Beyond the room the whole run lifts nothing: its exposed card lifts, and the game would move
        // the run from the card that fits.
        const int depth = beyondTheRoom ? n - 1 : n - s.count;
        const int target = beyondTheRoom ? s.onto : s.refusing;
        const Spot pressed = onCard(s.position, s.from, depth), over = overExposed(s.position, target);

        HeadlessRun pointer;
        std::string script = prepare(pointer, s);
        script += "pointer down " + point(pressed) + "\nwait 60\npointer move " + point(Spot{pressed.x, pressed.y + 20}) +
                  "\nwait 60\npointer move " + point(over) + "\nwait 60\npointer up " + point(over) + "\n" +
                  (beyondTheRoom ? "wait 3100\n" : "") +  // the box, until its time is up
                  "wait 40\nshot-window glide0.png\nwait 60\nshot-window glide1.png\nwait 400\nshot end.png\n"
                  "shot-window after.png\nstate end.json\n";
        auto result = pointer.run(script, "--skin none");
        ASSERT_EQ(result.status, 0) << result.errors;
        const Picture board = readPicture(pointer.path("board.png"));
        const Picture first = readPicture(pointer.path("glide0.png")), later = readPicture(pointer.path("glide1.png"));
        const Picture end = readPicture(pointer.path("end.png"));
        const int boardX = COLUMN_X + SLOT_PITCH * s.from, boardY = columnCardTop(s.position, s.from, depth);
        EXPECT_NE(first.rgb, end.rgb) << "the cards not yet back";
        EXPECT_FALSE(showsCardTopAt(first, boardX, boardY, board, boardX, boardY, 8)) << "lifted off the column";
        EXPECT_NE(later.rgb, first.rgb) << "and on their way";
        EXPECT_NE(later.rgb, end.rgb);
        EXPECT_FALSE(showsCardTopAt(later, boardX, boardY, board, boardX, boardY, 8)) << "not home yet";
        EXPECT_EQ(readPicture(pointer.path("after.png")).rgb, end.rgb) << "home at last, nothing over the display";
        const nlohmann::json state = pointer.state("end.json");
        EXPECT_EQ(state["selection"]["row"], -1);
        EXPECT_EQ(state["messages"].size(), beyondTheRoom ? 1u : 0u);

        HeadlessRun keys;
        std::string byKeys = prepare(keys, s);
        const auto [row, column] = cursorThere(s);
        std::vector<std::string> moves = cursorKeys(row, column, 1, s.from);
        moves.push_back("action");
        append(moves, cursorKeys(1, s.from, 1, target));
        // The refusal, heard alone.
        result = keys.run(byKeys + keysScript(moves) + "wait 300\nkey action\nwait 3100\n" +
                              keysScript(cursorKeys(1, target, 1, s.from)) +
                              (beyondTheRoom ? "" : "key action\n") +  // the box took the selection already
                              keysScript(cursorKeys(1, s.from, row, column)) + "wait 500\nshot end.png\nstate end.json\n",
                          "--skin none");
        ASSERT_EQ(result.status, 0) << result.errors;
        expectSameEnd(pointer, keys);
    }
}

}  // namespace
