// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-made positions on the board of the booted game, written with card names like "TH", and the
// board read back the same way. Cards not named are simply not on the board.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "cards/CardName.h"
#include "platform/os/clock.h"
#include "platform/os/device.h"
#include "store/InstallFolder.h"
#include "sound/SoundEffects.h"
#include "screens/MessageBox.h"
#include "GameFixture.h"

namespace testing_support {

// The card with the name.
inline rules::CardCode cardNamed(const std::string& name)
{
    for (int32_t code = 1; code <= rules::kDeckSize; ++code) {
        if (cardName(static_cast<rules::CardCode>(code)) == name) return static_cast<rules::CardCode>(code);
    }
    ADD_FAILURE() << "no card " << name;
    return rules::NO_CARD;
}

inline std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The pile of one suit from the ace up to the card named, e.g. "4S" gives "AS 2S 3S 4S".
inline std::string upTo(const std::string& top)
{
    static const std::string kRanks = "A23456789TJQK";
    std::string pile;
    for (size_t r = 0; r <= kRanks.find(top[0]); ++r) pile += (r > 0 ? " " : "") + std::string(1, kRanks[r]) + top[1];
    return pile;
}

// Boots the game once and points the emulated device at the one these tests play on: other tests of
// the process may open devices of their own, and the moves need the sound files of an installed one.
inline void useGameplayDevice()
{
    bootGameOnce();
    static TemporaryDevice device;  // removed when the process ends
    if (os::deviceRoot() != device.path) {
        std::string error;
        EXPECT_TRUE(os::openDevice(device.path, "", &error)) << error;
    }
    installFolder = os::kInstallDirValue;
}

// Lets the virtual clock run past any sound still playing, so the next click or flick is heard (a
// sound from memory gives way to one that plays).
inline void letSoundsEnd() { os::Sleep(2000); }

// Builds a position: columns top to bottom, a free cell's card, a home pile by its top card. apply()
// empties the history and the board first, puts the cursor on column 0 with nothing selected, and
// sets Playing.
class BoardBuilder {
public:
    BoardBuilder& column(int32_t index, const std::string& cards)
    {
        columns[index] = cards;
        return *this;
    }
    BoardBuilder& freeCell(int32_t index, const std::string& card)
    {
        freeCells[index] = card;
        return *this;
    }
    BoardBuilder& home(int32_t index, const std::string& top)
    {
        homes[index] = upTo(top);
        return *this;
    }
    // Every home cell full but for the cards named, which are left out.
    BoardBuilder& allHomeBut(const std::string& missing)
    {
        const char* suits = "SHCD";
        std::set<std::string> left;
        for (const std::string& name : words(missing)) left.insert(name);
        for (int32_t h = 0; h < 4; ++h) {
            std::string pile;
            for (const std::string& name : words(upTo(std::string("K") + suits[h]))) {
                if (left.count(name) > 0) break;
                pile += (pile.empty() ? "" : " ") + name;
            }
            homes[h] = pile;
        }
        return *this;
    }

    void apply(bool autoplay = false, int32_t animationSpeed = 0) const
    {
        useGameplayDevice();
        dealGame(1, animationSpeed, autoplay);
        controller().soundsOn = true;
        controller().clearBoard();
        rules::Table& table = state().table;
        std::set<std::string> used;
        auto take = [&](const std::string& name) {
            EXPECT_TRUE(used.insert(name).second) << name << " placed twice";
            return cardNamed(name);
        };
        for (int32_t c = 0; c < 8; ++c) {
            for (const std::string& name : words(columns[c])) table.columns[c].push(take(name));
        }
        for (int32_t f = 0; f < 4; ++f) table.freeCells[f] = freeCells[f].empty() ? rules::NO_CARD : take(freeCells[f]);
        for (int32_t h = 0; h < 4; ++h) {
            for (const std::string& name : words(homes[h])) table.homeCells[h] = take(name);
        }
        controller().screenState = Playing;
        letSoundsEnd();
    }

private:
    std::string columns[8];
    std::string freeCells[4];
    std::string homes[4];
};

inline std::string names(const rules::Column& pile)
{
    std::string out;
    for (int32_t i = 0; i < pile.size; ++i) out += (i > 0 ? " " : "") + cardName(pile.cards[i]);
    return out;
}
inline std::string columnCards(int32_t index) { return names(state().table.columns[index]); }
inline std::string freeCellCard(int32_t index)
{
    rules::CardCode card = state().table.freeCells[index];
    return card == rules::NO_CARD ? "" : cardName(card);
}
// A home cell's pile from the ace up.
inline std::string homeCards(int32_t index)
{
    const rules::CardCode top = state().table.homeCells[index];
    rules::Column pile;
    for (int32_t rank = 0; rank < rules::pileSize(top); ++rank) pile.push(rules::cardCode(rank, rules::suitOf(top)));
    return names(pile);
}

// The whole board as text, to compare two positions.
inline std::string boardText()
{
    std::string out;
    for (int32_t c = 0; c < 8; ++c) out += "c" + std::to_string(c) + ":" + columnCards(c) + "|";
    for (int32_t f = 0; f < 4; ++f) out += "f" + std::to_string(f) + ":" + freeCellCard(f) + "|";
    for (int32_t h = 0; h < 4; ++h) out += "h" + std::to_string(h) + ":" + homeCards(h) + "|";
    return out;
}

// A move on the booted game, carried out and taken back as the history runs it, without recording it.
struct BoardMove : rules::PlayerMove {
    BoardMove(rules::MoveKind kind, int32_t from, int32_t to) : PlayerMove(rules::requestedMove({kind, from, to})) {}
    bool execute() { return controller().executeMove(*this); }
    bool undo() { return controller().takeBack(*this); }
};

inline void setCursor(int32_t row, int32_t column)
{
    state().cursor.row = row;
    state().cursor.column = column;
}
inline void expectCursor(int32_t row, int32_t column)
{
    EXPECT_EQ(state().cursor.row, row);
    EXPECT_EQ(state().cursor.column, column);
}

// The kinds of the sounds that started since the mark (an index into the log).
inline std::vector<int32_t> soundsSince(size_t mark)
{
    std::vector<int32_t> kinds;
    for (size_t i = mark; i < soundLog().size(); ++i) kinds.push_back(soundLog()[i].kind);
    return kinds;
}
inline size_t soundMark() { return soundLog().size(); }
inline size_t messageMark() { return messageLog().size(); }
inline std::vector<MessageRecord> messagesSince(size_t mark)
{
    return std::vector<MessageRecord>(messageLog().begin() + static_cast<std::ptrdiff_t>(mark), messageLog().end());
}

}  // namespace testing_support
