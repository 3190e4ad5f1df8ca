// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the board text, with a plain fault for each way a board file can be wrong.
#include "assist/BoardText.h"

#include <array>
#include <cctype>
#include <sstream>
#include <string_view>
#include <vector>

#include "assist/CardText.h"

namespace assist {

namespace {

// The solvers' order of the foundations.
constexpr std::array<int32_t, 4> kFoundationSuits = {1, 2, 3, 0};  // H C D S
// A letter's position is its suit number, S 0 to D 3. readFoundations turns a letter into a suit
// with it and boardText a suit into a letter, so the order has to agree with the suit numbers that
// rules::cardCode takes.
constexpr std::string_view kSuitLetters = "SHCD";
// Indexed by the number of cards in the pile, not by a card's zero-based rank: 0 for an empty
// pile, A for one card, T for ten, K for thirteen.
constexpr std::string_view kFoundationRanks = "0A23456789TJQK";

// A word of the file as a fault shows it: quoted, every byte that is not printable ASCII escaped (a
// board holds nothing else).
std::string quoted(const std::string& word) { return "'" + escapedForMessage(word, false) + "'"; }

std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Compares only as many characters as the heading has, ignoring case, so "foundations:H-5" with no
// space after the colon matches too.
bool startsWithWord(const std::string& line, std::string_view heading)
{
    if (line.size() < heading.size()) return false;
    for (size_t i = 0; i < heading.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which bytes above 0x7F become
        // where char is signed.
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(heading[i]))) {
            return false;
        }
    }
    return true;
}

// Where each card was found while reading, to name both lines of a card given twice.
class CardLedger {
public:
    // Answers a fault when the card was already placed.
    std::string place(rules::CardCode card, int32_t line)
    {
        int32_t& seen = lineOf[card];
        if (seen != 0) {
            std::string where = seen < 0 ? "on its foundation" : "on line " + std::to_string(seen);
            return "line " + std::to_string(line) + ": " + cardText(card) + " is already " + where;
        }
        seen = line;
        return {};
    }
    std::string placeHome(rules::CardCode card, int32_t line)
    {
        if (lineOf[card] > 0) {
            return "line " + std::to_string(line) + ": " + cardText(card) + " is home but also on line " +
                   std::to_string(lineOf[card]);
        }
        lineOf[card] = -1;
        return {};
    }

    // As place refuses a card given twice, an empty answer here means that the whole deck was
    // given exactly once.
    std::string missingCards() const
    {
        std::string missing;
        for (rules::CardCode card = 1; card <= rules::kDeckSize; ++card) {
            if (lineOf[card] == 0) missing += (missing.empty() ? "" : " ") + cardText(card);
        }
        return missing;
    }

private:
    // By card code, with slot 0 unused: 0 for a card not met yet, -1 for one on its foundation,
    // otherwise the number of the line that gave it.
    std::array<int32_t, rules::kDeckSize + 1> lineOf{};
};

// Table, ledger and flags build up over a whole text, so a reader serves for one read. The line
// readers answer an empty string for success; the first fault ends the reading, and the
// half-filled table is not handed out.
class BoardReader {
public:
    BoardReading read(const std::string& text)
    {
        std::istringstream in(text);
        std::string line;
        int32_t number = 0;
        while (std::getline(in, line)) {
            // Blank and comment lines are counted too, so that the number in a fault is the line's
            // place in the file.
            ++number;
            std::string fault = readLine(line, number);
            if (!fault.empty()) return {std::nullopt, fault};
        }
        // Asked before the missing cards, so that an empty file gets this message and not a list
        // of the whole deck. Fewer lines than kColumns pass, as long as the cards are all there.
        if (columnCount == 0) return {std::nullopt, "no columns: a board needs a line for each column"};
        std::string missing = ledger.missingCards();
        if (!missing.empty()) return {std::nullopt, "cards missing: " + missing};
        return {table, {}};
    }

private:
    std::string readLine(std::string line, int32_t number)
    {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words = wordsOf(line);
        // wordsOf yields no empty word, so the first character can be read as soon as there is a
        // word.
        if (words.empty() || words[0][0] == '#') return {};
        if (startsWithWord(words[0], "Foundations:")) return readFoundations(line, number);
        if (startsWithWord(words[0], "Freecells:")) return readFreeCells(line, number);
        // Whatever opens with neither heading is taken for a column, so a misspelt heading is
        // reported as a word that is not a card.
        return readColumn(line, number);
    }

    static std::string here(int32_t number) { return "line " + std::to_string(number) + ": "; }

    std::string readFoundations(const std::string& line, int32_t number)
    {
        if (sawFoundations) return here(number) + "a second Foundations line";
        if (columnCount > 0) return here(number) + "the Foundations line must come before the columns";
        sawFoundations = true;
        std::vector<std::string> words = wordsOf(line.substr(line.find(':') + 1));
        std::array<bool, 4> suitSeen{};
        int32_t nextHome = 0;
        for (const std::string& word : words) {
            // At least one character must follow the dash, so "H-" is refused here and never
            // reaches parseRankText.
            size_t suit = word.size() >= 3 && word[1] == '-'
                              ? kSuitLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(word[0]))))
                              : std::string_view::npos;
            int32_t rank = suit == std::string_view::npos ? -1 : parseRankText(std::string_view(word).substr(2));
            if (rank < 0) {
                return here(number) + quoted(word) + " is not a foundation (a suit, a dash and the top rank, as H-5 or S-0)";
            }
            if (suitSeen[suit]) return here(number) + "two foundations of the suit " + std::string(1, kSuitLetters[suit]);
            suitSeen[suit] = true;
            // An empty pile takes no home cell, but its suit already counts as seen: S-0 followed
            // by S-3 is a fault.
            if (rank == 0) continue;
            // Home cells fill in the order of the file, not by suit. Ranks of cards start at 0, so
            // H-5 puts rank 4, the five, on top, and the loop below marks ranks 0 to 4 as home.
            table.homeCells[nextHome++] = rules::cardCode(rank - 1, static_cast<int32_t>(suit));
            for (int32_t r = 0; r < rank; ++r) {
                std::string fault = ledger.placeHome(rules::cardCode(r, static_cast<int32_t>(suit)), number);
                if (!fault.empty()) return fault;
            }
        }
        return {};
    }

    std::string readFreeCells(const std::string& line, int32_t number)
    {
        if (sawFreeCells) return here(number) + "a second Freecells line";
        if (columnCount > 0) return here(number) + "the Freecells line must come before the columns";
        sawFreeCells = true;
        std::vector<std::string> words = wordsOf(line.substr(line.find(':') + 1));
        // Checked before the loop, where i indexes table.freeCells. A word's position is its cell:
        // "- TH" leaves cell 0 empty and puts the ten in cell 1.
        if (words.size() > static_cast<size_t>(rules::kFreeCells)) {
            return here(number) + std::to_string(words.size()) + " free cells; the game has " +
                   std::to_string(rules::kFreeCells);
        }
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i] == "-") continue;
            std::optional<rules::CardCode> card = parseCardText(words[i]);
            if (!card) return here(number) + quoted(words[i]) + " is not a card (as TH or 5S) nor - for an empty cell";
            std::string fault = ledger.place(*card, number);
            if (!fault.empty()) return fault;
            table.freeCells[i] = *card;
        }
        return {};
    }

    std::string readColumn(std::string line, int32_t number)
    {
        // Always finds something, because readLine passes on only lines that hold a word.
        size_t start = line.find_first_not_of(" \t");
        // A lone ":" thus becomes an empty column, whereas a blank line is skipped before it gets
        // here and adds none.
        if (line[start] == ':') line.erase(0, start + 1);
        if (columnCount == rules::kColumns) {
            return here(number) + "a ninth column; the game has " + std::to_string(rules::kColumns);
        }
        rules::Column& column = table.columns[columnCount++];
        for (const std::string& word : wordsOf(line)) {
            std::optional<rules::CardCode> card = parseCardText(word);
            if (!card) return here(number) + quoted(word) + " is not a card (as TH or 5S)";
            std::string fault = ledger.place(*card, number);
            if (!fault.empty()) return fault;
            column.push(*card);
        }
        return {};
    }

    rules::Table table;
    CardLedger ledger;
    int32_t columnCount = 0;
    bool sawFoundations = false;
    bool sawFreeCells = false;
};

}  // namespace

std::string boardText(const rules::Table& table)
{
    std::string text = "Foundations:";
    for (int32_t suit : kFoundationSuits) {
        int32_t rank = 0;
        for (rules::CardCode top : table.homeCells) {
            // A home cell is not tied to a suit, so each suit looks through them all; with no pile
            // found the rank stays 0.
            if (top != rules::NO_CARD && rules::suitOf(top) == suit) rank = rules::pileSize(top);
        }
        text += std::string(" ") + kSuitLetters[suit] + "-" + kFoundationRanks[rank];
    }
    text += "\nFreecells:";
    for (rules::CardCode card : table.freeCells) text += " " + (card == rules::NO_CARD ? std::string("-") : cardText(card));
    text += "\n";
    for (const rules::Column& column : table.columns) {
        // The colon keeps an empty column as a line of its own when the text is read back.
        text += ":";
        for (int32_t i = 0; i < column.size; ++i) text += " " + cardText(column.cards[i]);
        text += "\n";
    }
    return text;
}

BoardReading readBoardText(const std::string& text) { return BoardReader().read(text); }

std::string escapedForMessage(const std::string& text, bool keepNonAscii)
{
    std::string shown;
    for (unsigned char c : text) {
        // 0x7F fails both comparisons, so it is escaped whatever keepNonAscii says.
        if (c >= 0x20 && (c < 0x7F || (keepNonAscii && c > 0x7F))) {
            shown += static_cast<char>(c);
            continue;
        }
        const char* digits = "0123456789abcdef";
        shown += "\\x";
        // High half first, then low: a tab, 0x09, becomes \x09. The unsigned type of c keeps both
        // indexes within 0 to 15.
        shown += digits[c >> 4];
        shown += digits[c & 15];
    }
    return shown;
}

}  // namespace assist
