// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's commands: a position solved on the calling thread, a range of deals on worker threads
// that each own a solver, printed in deal order as they finish.
#include "assist/SolveCommands.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "assist/BoardText.h"
#include "assist/Notation.h"
#include "assist/PositionSolver.h"
#include "rules/Deal.h"

namespace assist {

namespace {

// A line of the command line runs with the game's automatic play on, as the game starts; its
// automatic moves are printed too, so the line also plays with it off.
constexpr bool kAutoplay = true;

constexpr size_t kLargestBoardFile = 64 * 1024;

// The single-position commands end with this status; a range works out its own from its counts.
int exitStatusOf(Outcome outcome)
{
    switch (outcome) {
        case Outcome::Winnable: return kExitWinnable;
        case Outcome::Lost: return kExitLost;
        case Outcome::Unknown: break;
    }
    return kExitUnknown;
}

// Moves go to stdout and messages to stderr, so a piped line holds nothing but moves. The text in
// what names the position in the messages.
int solveAndPrint(const rules::Table& table, const std::string& what)
{
    PositionSolver solver(SolveSettings::commandLine());
    Answer answer = solver.solve(table, kAutoplay);
    if (answer.outcome == Outcome::Winnable && !lineWins(table, kAutoplay, answer.line)) {
        // Never print a line the game would refuse.
        answer.outcome = Outcome::Unknown;
    }
    switch (answer.outcome) {
        case Outcome::Winnable: {
            std::string text;
            for (const LineMove& move : answer.line) text += moveNotation(move.move) + "\n";
            std::fputs(text.c_str(), stdout);
            break;
        }
        case Outcome::Lost: std::fprintf(stderr, "freecell: %s is not winnable\n", what.c_str()); break;
        case Outcome::Unknown:
            std::fprintf(stderr, "freecell: %s: no win found within the search's limits, and none ruled out\n", what.c_str());
            break;
    }
    return exitStatusOf(answer.outcome);
}

// What a worker keeps of an answer: the line itself is dropped and its length kept, which is zero
// unless the deal is winnable. The time covers dealing, solving and checking the line.
struct DealResult {
    Outcome outcome;
    size_t moves;
    double milliseconds;
};

class ProgressBar {
public:
    // The bar is drawn when stderr is a terminal, so a redirected log gets no control characters.
    ProgressBar(int32_t total) : total(total), shown(::isatty(STDERR_FILENO) == 1) {}

    void update(int32_t done)
    {
        if (!shown) return;
        auto now = std::chrono::steady_clock::now();
        // Redraws are at least 100 ms apart, except the last, which is let through so that the bar
        // ends full.
        if (done < total && now - lastDrawn < std::chrono::milliseconds(100)) return;
        lastDrawn = now;
        constexpr int32_t kWidth = 40;
        // Multiplied in 64 bits, since 32 would overflow above some 53 million deals. 250 of 1000
        // fills 10 of the 40 places; a total of zero divides by one.
        int32_t filled = static_cast<int32_t>(static_cast<int64_t>(done) * kWidth / std::max(total, 1));
        // The carriage return draws over the previous bar, and without a line end the text must be
        // flushed to show.
        std::fprintf(stderr, "\r[%s%s] %d/%d deals", std::string(filled, '#').c_str(),
                     std::string(kWidth - filled, '.').c_str(), done, total);
        std::fflush(stderr);
    }

    void finish()
    {
        if (shown) std::fputs("\n", stderr);
    }

private:
    int32_t total;
    bool shown;
    std::chrono::steady_clock::time_point lastDrawn{};
};

// The deals of a range, solved by a pool of workers and handed back in deal order.
class RangeRun {
public:
    // Both ends count: deals 5 to 8 make four results. The first must not be above the last, as a
    // negative length would turn into a huge size.
    RangeRun(int32_t first, int32_t last) : first(first), results(static_cast<size_t>(last - first + 1)) {}

    void work()
    {
        PositionSolver solver(SolveSettings::commandLine());
        for (;;) {
            size_t index = next.fetch_add(1);
            if (index >= results.size()) return;
            auto start = std::chrono::steady_clock::now();
            rules::Table table = rules::dealtTable(first + static_cast<int32_t>(index));
            // A winnable answer's line has been replayed on the rules core.
            Answer answer = solver.solve(table, kAutoplay);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::lock_guard<std::mutex> lock(mutex);
            results[index] = DealResult{answer.outcome, answer.outcome == Outcome::Winnable ? answer.line.size() : 0, ms};
            ready.notify_one();
        }
    }

    // Waits for the result of the deal at the index.
    DealResult take(size_t index)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested before sleeping, so a result stored earlier is returned at once.
        // A worker must be going to fill the index, or this waits for good.
        ready.wait(lock, [&] { return results[index].has_value(); });
        return *results[index];
    }

    size_t size() const { return results.size(); }

private:
    int32_t first;
    std::atomic<size_t> next{0};
    // Sized once and not resized, so size() and the workers' bound check need no lock. A filled
    // entry marks its deal as finished.
    std::vector<std::optional<DealResult>> results;
    std::mutex mutex;
    std::condition_variable ready;
};

}  // namespace

int solveDealCommand(int32_t gameNumber)
{
    return solveAndPrint(rules::dealtTable(gameNumber), "deal " + std::to_string(gameNumber));
}

namespace {

// A file name as a message shows it: control bytes escaped, so that no name can garble the terminal.
std::string shownName(const std::string& path) { return escapedForMessage(path, true); }

// Up to one byte more than a board file may hold, from the file or standard input ("-").
std::optional<std::string> readBoardFile(const std::string& path)
{
    std::error_code ec;
    std::ifstream file;
    if (path != "-") {
        if (std::filesystem::is_directory(path, ec)) return std::nullopt;
        file.open(path, std::ios::binary);
        if (!file) return std::nullopt;
    }
    std::istream& in = path == "-" ? std::cin : file;
    // A board is a few hundred bytes: a huge file is not read into memory.
    std::string text(kLargestBoardFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

int solveBoardCommand(const std::string& path)
{
    const std::string name = path == "-" ? "standard input" : shownName(path);
    std::optional<std::string> text = readBoardFile(path);
    if (!text) {
        std::fprintf(stderr, "freecell: cannot read the board file %s\n", name.c_str());
        return kExitBadInput;
    }
    if (text->size() > kLargestBoardFile) {
        std::fprintf(stderr, "freecell: %s: too large for a board file (at most 64 KB)\n", name.c_str());
        return kExitBadInput;
    }
    BoardReading reading = readBoardText(*text);
    if (!reading.table) {
        std::fprintf(stderr, "freecell: %s: %s\n", name.c_str(), reading.fault.c_str());
        return kExitBadInput;
    }
    return solveAndPrint(*reading.table, "the board " + name);
}

int solveRangeCommand(int32_t first, int32_t last, int32_t jobs)
{
    int32_t threads = jobs > 0 ? jobs : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
#ifdef __EMSCRIPTEN__
    threads = 1;  // a build without threads: the deals are solved before they are printed
#endif
    RangeRun run(first, last);
    threads = std::min<int32_t>(threads, static_cast<int32_t>(run.size()));
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    if (threads == 1) run.work();
    for (int32_t i = 0; threads > 1 && i < threads; ++i) workers.emplace_back([&run] { run.work(); });

    ProgressBar progress(static_cast<int32_t>(run.size()));
    size_t counts[3] = {0, 0, 0};
    for (size_t i = 0; i < run.size(); ++i) {
        DealResult result = run.take(i);
        ++counts[static_cast<int>(result.outcome)];
        std::printf("%d %s %zu %.0f\n", first + static_cast<int32_t>(i), outcomeName(result.outcome), result.moves,
                    result.milliseconds);
        progress.update(static_cast<int32_t>(i + 1));
    }
    for (std::thread& worker : workers) worker.join();
    progress.finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double rate = static_cast<double>(run.size()) / std::max(seconds, 1e-9);
    std::printf("deals %d-%d: %zu winnable, %zu lost, %zu unknown in %.*f s on %d thread%s (%.*f deals/s)\n", first, last,
                counts[0], counts[1], counts[2], seconds < 10 ? 2 : 1, seconds, threads, threads == 1 ? "" : "s",
                rate < 10 ? 1 : 0, rate);
    std::fflush(stdout);
    if (counts[2] > 0) return kExitUnknown;
    return counts[1] > 0 ? kExitLost : kExitWinnable;
}

}  // namespace assist
