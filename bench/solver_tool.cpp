// SPDX-License-Identifier: GPL-3.0-or-later
// The solver benchmark's helper (bench/solver_speed.sh runs it):
//   check-lines: reads "deal N" lines, each followed by the moves of a line in standard notation
//     (one or more a line), and prints how many of the lines this game's rules accept, played with
//     the automatic play on and with it off;
//   latency DEALS...: plays each deal as a player might (the solver's hint most of the time, another
//     legal move now and then, from a fixed seed) and prints the time to the verdict after each move;
//   frames: runs the game in this process on the scripted backend, a cursor key each frame, and prints
//     the time each frame's work takes, with the live verdict's worker idle and then searching;
//   follow A B: plays each deal of A to B by the hints alone (the held line's next move, the automatic
//     play after each), and prints how many winnable deals that wins and in how many hints;
//   lines A B: the player's moves a line over the deals, as our own search finds the lines and once
//     they are shortened (median and 90th percentile);
//   library PRESET A B J [check]: Freecell Solver alone in this process, J threads each with an instance
//     of the preset (this game's table: eight columns, four free cells, runs by alternate colour, any
//     card into an empty column), solving the same deals without limits; prints how many it solved
//     and, with check, how many of its lines this game's rules accept as they are.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <filesystem>
#include <unistd.h>

#include "app/MainLoop.h"
#include "app/Shell.h"
#include "app/StartUp.h"
#include "assist/GameVerdict.h"
#include "assist/LibrarySolver.h"
#include "assist/LineShortening.h"
#include "assist/Notation.h"
#include "assist/OwnSearch.h"
#include "assist/PositionSolver.h"
#include "assist/VerdictWorker.h"
#include "game/GameController.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/os/device.h"
#include "rules/Deal.h"
#include "screens/Application.h"

namespace {

// Plays the notation as the game would read it; with the automatic play on, a move of a card it
// has already sent home is passed over.
bool lineWins(int32_t deal, const std::vector<std::string>& moves, bool autoplay)
{
    rules::Table byHand = rules::dealtTable(deal);
    rules::Table game = byHand;
    for (const std::string& text : moves) {
        std::optional<rules::PlayerMove> move = assist::parseMoveNotation(byHand, text);
        if (!move) return false;
        rules::CardCode card = assist::cardMoved(byHand, *move);
        rules::applyMove(byHand, *move);
        if (!autoplay) continue;
        if (assist::isHome(game, card)) continue;
        std::optional<rules::PlayerMove> played = assist::parseMoveNotation(game, text);
        if (!played || played != move) return false;
        rules::applyMove(game, *played);
        rules::runAutoplay(game);
    }
    return rules::isWon(autoplay ? game : byHand);
}

int checkLines()
{
    int32_t deals = 0;
    int32_t withAutoplay = 0;
    int32_t withoutAutoplay = 0;
    int32_t deal = -1;
    std::vector<std::string> moves;
    auto judge = [&] {
        if (deal < 0) return;
        ++deals;
        withAutoplay += lineWins(deal, moves, true) ? 1 : 0;
        withoutAutoplay += lineWins(deal, moves, false) ? 1 : 0;
        moves.clear();
    };
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "deal") {
            judge();
            words >> deal;
            continue;
        }
        do {
            moves.push_back(word);
        } while (words >> word);
    }
    judge();
    std::printf("%d lines: %d accepted with the automatic play on, %d with it off\n", deals, withAutoplay, withoutAutoplay);
    return 0;
}

int latency(const std::vector<int32_t>& deals)
{
    assist::PositionSolver solver;
    std::mt19937 random(12);
    std::vector<double> times;
    size_t counts[3] = {0, 0, 0};
    for (int32_t deal : deals) {
        rules::Table table = rules::dealtTable(deal);
        for (int32_t move = 0; move < 200 && !rules::isWon(table); ++move) {
            auto start = std::chrono::steady_clock::now();
            assist::Answer answer = solver.solve(table, true);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++counts[static_cast<int>(answer.outcome)];
            std::vector<rules::PlayerMove> legal = rules::legalMoves(table);
            if (legal.empty()) break;
            bool followHint = answer.outcome == assist::Outcome::Winnable && !answer.line.empty() && random() % 10 != 0;
            rules::applyMove(table, followHint ? answer.line.front().move : legal[random() % legal.size()]);
            rules::runAutoplay(table);
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("verdict after a move, %zu positions of %zu played games (%zu winnable, %zu lost, %zu unknown): "
                "median %.1f ms, 90th percentile %.1f ms, worst %.1f ms\n",
                times.size(), deals.size(), counts[0], counts[1], counts[2], times[times.size() / 2],
                times[times.size() * 9 / 10], times.back());
    return 0;
}

// The work of each of count frames, in milliseconds, with a cursor key pressed before each.
std::vector<double> frameTimes(Application& app, int count)
{
    std::vector<double> times;
    const char* keys[] = {"right", "right", "down", "left", "up"};
    for (int i = 0; i < count; ++i) {
        headless::pressKey(keys[i % 5]);
        auto start = std::chrono::steady_clock::now();
        runFrame(app);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return times;
}

void printFrameTimes(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("frame work, %s: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms (of %zu frames)\n", what,
                times[times.size() / 2], times[times.size() * 99 / 100], times.back(), times.size());
}

int frames()
{
    os::installBackend(new headless::HeadlessBackend({}, 100000));
    std::string pattern = (std::filesystem::temp_directory_path() / "freecell-frames-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    std::string error;
    if (!os::openDevice(pattern, os::findDataFolder(), &error) || !openShell()) {
        std::fprintf(stderr, "solver_tool: cannot start the game: %s\n", error.c_str());
        return 1;
    }
    Application& app = startUpGame();
    frameTimes(app, 400);  // the splash and the deal
    if (app.game.screenState != Playing) {
        std::fprintf(stderr, "solver_tool: the deal is not in play (screen %d)\n", static_cast<int>(app.game.screenState));
        return 1;
    }
    printFrameTimes("no search", frameTimes(app, 1000));
    {
        // The hardest deal of all, handed over again and again (each new position cancels the last).
        assist::VerdictWorker worker;
        rules::PlayedGame hard;
        hard.table = rules::dealtTable(570614);
        hard.dealt = true;
        std::vector<double> times;
        for (int round = 0; round < 10; ++round) {
            hard.gameNumber = round;
            worker.submit(hard);
            std::vector<double> some = frameTimes(app, 100);
            times.insert(times.end(), some.begin(), some.end());
        }
        printFrameTimes("the worker searching", times);
    }
    std::filesystem::remove_all(pattern);
    return 0;
}

// The game after a move, as the history keeps it: the move, then each card the automatic play sends home.
void makeMove(rules::PlayedGame& game, const rules::PlayerMove& move)
{
    rules::applyMove(game.table, move);
    game.moves.push_back(move);
    if (!game.autoplay) return;
    for (const rules::PlayerMove& automatic : rules::runAutoplay(game.table)) game.moves.push_back(automatic);
}

int follow(int32_t first, int32_t last)
{
    int32_t winnable = 0;
    int32_t won = 0;
    int32_t asLong = 0;  // won in as many hints as the line at the deal has moves
    size_t hintsGiven = 0;
    auto start = std::chrono::steady_clock::now();
    for (int32_t deal = first; deal <= last; ++deal) {
        assist::GameJudge judge;
        rules::PlayedGame game;
        game.table = rules::dealtTable(deal);
        game.gameNumber = deal;
        game.dealt = true;
        assist::GameVerdict verdict = judge.judge(game);
        if (verdict.answer.outcome != assist::Outcome::Winnable) continue;
        ++winnable;
        size_t lineMoves = assist::playerMoveCount(verdict.answer.line);
        size_t hints = 0;
        while (!rules::isWon(game.table) && verdict.answer.outcome == assist::Outcome::Winnable &&
               !verdict.answer.line.empty() && hints <= lineMoves) {
            makeMove(game, verdict.answer.line.front().move);
            ++hints;
            verdict = judge.judge(game);
        }
        hintsGiven += hints;
        if (!rules::isWon(game.table)) continue;
        ++won;
        asLong += hints == lineMoves ? 1 : 0;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("follow the hints, deals %d-%d: %d of %d winnable deals won, %d of them in as many hints as the line "
                "at the deal has moves (%zu hints, %.1f s)\n",
                first, last, won, winnable, asLong, hintsGiven, seconds);
    return won == winnable ? 0 : 1;
}

std::string percentiles(std::vector<size_t> counts)
{
    std::sort(counts.begin(), counts.end());
    if (counts.empty()) return "none";
    return "median " + std::to_string(counts[counts.size() / 2]) + ", 90th percentile " +
           std::to_string(counts[counts.size() * 9 / 10]);
}

int lines(int32_t first, int32_t last)
{
    std::vector<size_t> found;
    std::vector<size_t> shortened;
    for (int32_t deal = first; deal <= last; ++deal) {
        rules::Table table = rules::dealtTable(deal);
        assist::Answer answer = assist::searchOwn(table, true, assist::SolveSettings::commandLine().own);
        if (answer.outcome != assist::Outcome::Winnable) continue;
        found.push_back(assist::playerMoveCount(answer.line));
        shortened.push_back(assist::playerMoveCount(assist::shortenLine(table, true, answer.line)));
    }
    std::printf("player's moves a line, deals %d-%d (%zu lines): as found %s; shortened %s\n", first, last, found.size(),
                percentiles(found).c_str(), percentiles(shortened).c_str());
    return 0;
}

// The library's move in standard notation (its free cell to free cell moves have none: no move of this
// game's).
std::string libraryNotation(const assist::LibraryMove& move)
{
    using Kind = assist::LibraryMove::Kind;
    auto column = [](int32_t index) { return std::string(1, static_cast<char>('1' + index)); };
    auto cell = [](int32_t index) { return std::string(1, static_cast<char>('a' + index)); };
    switch (move.kind) {
        case Kind::ColumnToColumn: return column(move.from) + column(move.to);
        case Kind::ColumnToFreeCell: return column(move.from) + cell(move.to);
        case Kind::FreeCellToColumn: return cell(move.from) + column(move.to);
        case Kind::ColumnToHome: return column(move.from) + "h";
        case Kind::FreeCellToHome: return cell(move.from) + "h";
        case Kind::FreeCellToFreeCell:
        case Kind::Other: break;
    }
    return "?";
}

int library(const std::string& preset, int32_t first, int32_t last, int32_t threads, bool checkLines)
{
    std::atomic<int32_t> next{first};
    std::atomic<int32_t> solved{0};
    std::atomic<int32_t> accepted{0};
    std::atomic<int32_t> notSolved{0};
    auto work = [&] {
        assist::LibrarySolver solver(preset);
        for (int32_t deal = next++; deal <= last; deal = next++) {
            assist::LibraryResult result = solver.solve(rules::dealtTable(deal), UINT64_MAX / 2, UINT64_MAX / 2);
            if (result.outcome != assist::LibraryOutcome::Solved) {
                ++notSolved;
                continue;
            }
            ++solved;
            if (!checkLines) continue;
            std::vector<std::string> moves;
            for (const assist::LibraryMove& move : result.moves) moves.push_back(libraryNotation(move));
            accepted += lineWins(deal, moves, true) ? 1 : 0;
        }
    };
    std::vector<std::thread> pool;
    for (int32_t i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& thread : pool) thread.join();
    std::printf("%s: %d of %d deals solved, %d not", preset.c_str(), solved.load(), last - first + 1, notSolved.load());
    if (checkLines) std::printf("; %d of its lines this game accepts as they are", accepted.load());
    std::printf("\n");
    return notSolved.load() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "check-lines") return checkLines();
    if (mode == "frames") return frames();
    if (mode == "library" && (argc == 6 || (argc == 7 && std::string(argv[6]) == "check"))) {
        return library(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argc == 7);
    }
    if ((mode == "follow" || mode == "lines") && argc == 4) {
        int32_t first = std::atoi(argv[2]);
        int32_t last = std::atoi(argv[3]);
        return mode == "follow" ? follow(first, last) : lines(first, last);
    }
    if (mode == "latency" && argc > 2) {
        std::vector<int32_t> deals;
        for (int i = 2; i < argc; ++i) deals.push_back(std::atoi(argv[i]));
        return latency(deals);
    }
    std::fprintf(stderr, "usage: solver_tool check-lines < lines | solver_tool latency DEAL... | solver_tool frames | "
                         "solver_tool follow A B | solver_tool lines A B | solver_tool library PRESET A B J [check]\n");
    return 2;
}
