// SPDX-License-Identifier: GPL-3.0-or-later
// The game's state as JSON: the board, the controller, the screens' fields and the logs.
#include "app/StateReport.h"

#include <cstdio>
#include <sstream>

#include "app/MainLoop.h"
#include "app/Shell.h"
#include "cards/CardName.h"
#include "platform/os/backend.h"
#include "platform/os/clock.h"
#include "platform/os/shell.h"
#include "platform/os/wide.h"
#include "screens/Application.h"
#include "screens/Menu.h"
#include "screens/MessageBox.h"
#include "screens/Options.h"
#include "screens/RulesPages.h"
#include "screens/SelectGame.h"
#include "sound/SoundEffects.h"

namespace {

// Decides by a round trip: bytes that do not form proper UTF-8 are not expected to come back the
// same after decoding and encoding again.
bool isUtf8(const std::string& text) { return os::toUtf8(os::fromUtf8(text)) == text; }

// A JSON string. The game's own texts are bytes: where they are not UTF-8, each byte from 0x80 up is
// written as the character of that number, so the file stays valid JSON.
std::string quoted(const std::string& text)
{
    const bool utf8 = isUtf8(text);
    std::string out = "\"";
    // The bytes are taken as unsigned: as a signed char, one from 0x80 up would be negative, pass
    // the test for c < 0x20 even in good UTF-8, and print with too many hex digits.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || (c >= 0x80 && !utf8)) {
                    // Backslash, u, four digits and the closing zero take 7 of the 8 places; a
                    // byte is at most 0xff, so four digits are enough.
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    // In good UTF-8 the bytes of a longer character are appended one after
                    // another, which puts the same sequence back together.
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// An empty place is the bare word null, without quotes, so a reader can tell it from a card's
// name.
std::string cardJson(rules::CardCode card) { return card == rules::NO_CARD ? "null" : quoted(cardName(card)); }

// The cards go out in the order the column stores them, and only the first size entries count; an
// empty column gives [].
std::string pile(const rules::Column& column)
{
    std::string out = "[";
    for (int32_t i = 0; i < column.size; ++i) out += (i > 0 ? ", " : "") + cardJson(column.cards[static_cast<size_t>(i)]);
    return out + "]";
}

// A home cell's pile from the ace up to its top card.
std::string homePile(rules::CardCode top)
{
    // The table keeps only the top card of a home cell, so the cards beneath are rebuilt from its
    // suit: a pile size of 3 gives ranks 0, 1 and 2. With size 0 the loop never runs, suitOf is
    // not asked, and the result is [].
    rules::Column cards;
    for (int32_t rank = 0; rank < rules::pileSize(top); ++rank) cards.push(rules::cardCode(rank, rules::suitOf(top)));
    return pile(cards);
}

// Calls each(i) for i from 0 to count - 1 and joins the results, which must already be JSON text.
// The comma goes before every item but the first, so none trails; a count of 0 gives [].
template <typename Each>
std::string list(int32_t count, Each each)
{
    std::string out = "[";
    for (int32_t i = 0; i < count; ++i) out += (i > 0 ? ", " : "") + each(i);
    return out + "]";
}

// A stream prints a bool as 1 or 0 by default, while JSON needs the words.
const char* flag(bool value) { return value ? "true" : "false"; }

// Writes the last fields of the object: the first two lists end with a comma, the third does not,
// because gameStateJson closes the brace right after it. A list added at the end has to move that
// comma.
void writeLogs(std::ostringstream& out)
{
    const auto& sounds = soundLog();
    out << "  \"sounds\": " << list(static_cast<int32_t>(sounds.size()), [&](int32_t i) {
        return "{\"time\": " + std::to_string(sounds[i].time) + ", \"kind\": " + std::to_string(sounds[i].kind) + "}";
    }) << ",\n";
    const auto& messages = messageLog();
    out << "  \"messages\": " << list(static_cast<int32_t>(messages.size()), [&](int32_t i) {
        // Title and text go through quoted, since a quote mark or line break in them would
        // otherwise break the JSON.
        return "{\"time\": " + std::to_string(messages[i].time) + ", \"title\": " + quoted(messages[i].title) +
               ", \"text\": " + quoted(messages[i].text) + "}";
    }) << ",\n";
    const auto& boxes = os::systemBoxLog();
    out << "  \"systemBoxes\": " << list(static_cast<int32_t>(boxes.size()), [&](int32_t i) {
        return "{\"time\": " + std::to_string(boxes[i].time) + ", \"caption\": " + quoted(boxes[i].caption) +
               ", \"text\": " + quoted(boxes[i].text) + "}";
    }) << "\n";
}

}  // namespace

// Builds one object in three parts: the time and frame count, the game's fields from one of two
// branches, then the run's own fields and the logs. Both branches write the same keys in the same
// order and end with a comma, so a field added to one belongs in the other too.
std::string gameStateJson(const Application* app)
{
    std::ostringstream out;
    out << "{\n  \"time\": " << os::GetTickCount() << ", \"frames\": " << frameCount() << ",\n";
    // These values are literals, not read from the classes, so a changed start value has to be
    // changed here as well.
    if (app == nullptr) {
        // Before the game is built everything keeps its start value.
        out << "  \"screenState\": 1, \"previousScreenState\": 2, \"gameNumber\": 0, \"savedGameNumber\": 0,\n"
               "  \"soundsOn\": true, \"animationSpeed\": 4, \"autoplay\": true, \"currentTheme\": 0, "
               "\"cardBackChoice\": 5,\n"
               "  \"gamesWon\": 0, \"gamesPlayed\": 0, \"longestStreak\": 0, \"currentStreak\": 0,\n"
               "  \"columns\": [[], [], [], [], [], [], [], []], \"freeCells\": [null, null, null, null],\n"
               "  \"homeCells\": [[], [], [], []], \"cursor\": {\"row\": 1, \"column\": 0}, "
               "\"selection\": {\"row\": -1, \"column\": 0},\n"
               "  \"historyPosition\": -1, \"historyLength\": 0, \"historySize\": 0, \"wonGames\": [], "
               "\"lostGames\": [],\n"
               "  \"menuCursor\": 0, \"optionsCursor\": 0, \"rulesPage\": 0, \"helpPage\": 0,\n"
               "  \"wonListTop\": 0, \"lostListTop\": 0, \"wonListFocused\": true, \"clearListsPending\": false,\n";
    } else {
        // References into the running game, so nothing is copied and the report only reads.
        const GameController& gc = app->game;
        const rules::GameState& state = gc.state;
        const rules::Table& table = state.table;
        const MenuScreen& menu = app->screen<MenuScreen>();
        const OptionsScreen& options = app->screen<OptionsScreen>();
        const SelectGameScreen& selectGame = app->screen<SelectGameScreen>();
        const Records& records = gc.records;
        // The won games are written as stored, but each lost entry is shifted right by 9 bits,
        // which drops the low nine: 5123 is written as 10. Both lists run to iSize. historyLength
        // is the history's own count, while historySize is the size of the container of moves, so
        // the two are reported apart.
        out << "  \"screenState\": " << gc.screenState << ", \"previousScreenState\": " << gc.previousScreenState
            << ", \"gameNumber\": " << state.gameNumber << ", \"savedGameNumber\": " << gc.savedGameNumber << ",\n"
            << "  \"soundsOn\": " << flag(gc.soundsOn) << ", \"animationSpeed\": " << gc.animationSpeed
            << ", \"autoplay\": " << flag(state.autoplay) << ", \"currentTheme\": " << gc.view.currentTheme
            << ", \"cardBackChoice\": " << gc.cardBackChoice << ",\n"
            << "  \"gamesWon\": " << gc.gamesWon << ", \"gamesPlayed\": " << gc.gamesPlayed
            << ", \"longestStreak\": " << gc.longestStreak << ", \"currentStreak\": " << gc.currentStreak << ",\n"
            << "  \"columns\": "
            << list(rules::kColumns, [&](int32_t i) { return pile(table.columns[static_cast<size_t>(i)]); }) << ",\n"
            << "  \"freeCells\": "
            << list(rules::kFreeCells, [&](int32_t i) { return cardJson(table.freeCells[static_cast<size_t>(i)]); }) << ",\n"
            << "  \"homeCells\": "
            << list(rules::kHomeCells, [&](int32_t i) { return homePile(table.homeCells[static_cast<size_t>(i)]); }) << ",\n"
            << "  \"cursor\": {\"row\": " << state.cursor.row << ", \"column\": " << state.cursor.column
            << "}, \"selection\": {\"row\": " << state.selection.row << ", \"column\": " << state.selection.column
            << "},\n"
            << "  \"historyPosition\": " << state.history.position << ", \"historyLength\": " << state.history.length
            << ", \"historySize\": " << state.history.moves.size() << ",\n"
            << "  \"wonGames\": "
            << list(records.wonGames.iSize, [&](int32_t i) { return std::to_string(records.wonGames.storage[i]); }) << ",\n"
            << "  \"lostGames\": "
            << list(records.lostGames.iSize, [&](int32_t i) { return std::to_string(records.lostGames.storage[i] >> 9); })
            << ",\n"
            << "  \"menuCursor\": " << menu.cursor << ", \"optionsCursor\": " << options.cursor
            << ", \"rulesPage\": " << app->screen<RulesPages>().page
            << ", \"helpPage\": " << app->screen<HelpPages>().page << ",\n"
            << "  \"wonListTop\": " << selectGame.wonListTop << ", \"lostListTop\": " << selectGame.lostListTop
            << ", \"wonListFocused\": " << flag(selectGame.wonListFocused != 0)
            << ", \"clearListsPending\": " << flag(selectGame.clearListsPending != 0) << ",\n";
    }
    // Asked of the shell and the system, not of the game, so these hold real values even when app
    // is null.
    out << "  \"suspended\": " << flag(isSuspended()) << ", \"taskbarVisible\": " << flag(os::TaskbarVisible())
        << ",\n";
    writeLogs(out);
    out << "}";
    return out.str();
}
