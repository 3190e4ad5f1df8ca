// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of phone keys.
#include "platform/os/keytable.h"

#include <iterator>

#include "platform/os/backend.h"
#include "platform/os/keys.h"
#include "platform/os/messages.h"

namespace os {

namespace {

// Maps phone keys between script names, key codes and characters, and posts their presses as
// window messages. The lookups scan this one constant table and return pointers into it, which
// stay valid for the whole run and are null when nothing matches. The posting functions take such
// an entry and use its code and isCharacter to choose the messages.
constexpr PhoneKey kPhoneKeys[] = {
    {"left", VK_LEFT, false},    {"right", VK_RIGHT, false},  {"up", VK_UP, false},
    {"down", VK_DOWN, false},    {"action", VK_TACTION, false},
    {"0", '0', true},            {"1", '1', true},            {"2", '2', true},
    {"3", '3', true},            {"4", '4', true},            {"5", '5', true},
    {"6", '6', true},            {"7", '7', true},            {"8", '8', true},
    {"9", '9', true},            {"soft1", VK_TSOFT1, false}, {"soft2", VK_TSOFT2, false},
    {"star", VK_TSTAR, false},   {"hash", VK_TPOUND, false},  {"back", VK_TBACK, false},
    {"home", VK_THOME, false},   {"talk", VK_TTALK, false},   {"end", VK_TEND, false},
    {"power", VK_OFF, false},
};

}  // namespace

const PhoneKey* phoneKeys() { return kPhoneKeys; }
int phoneKeyCount() { return static_cast<int>(std::size(kPhoneKeys)); }

const PhoneKey* findPhoneKey(const std::string& name)
{
    for (const PhoneKey& key : kPhoneKeys) {
        // The match is exact, case included: "Soft1" finds nothing.
        if (name == key.name) return &key;
    }
    return nullptr;
}

const PhoneKey* phoneKeyForCode(WORD code)
{
    for (const PhoneKey& key : kPhoneKeys) {
        // Digits are skipped, so code 0x37 ('7') gives null here and is found only by
        // phoneKeyForCharacter.
        if (!key.isCharacter && key.code == code) return &key;
    }
    return nullptr;
}

const PhoneKey* phoneKeyForCharacter(WORD character)
{
    for (const PhoneKey& key : kPhoneKeys) {
        // Without the isCharacter test the letter 'p' (0x70) would match soft1, whose code VK_F1
        // is also 0x70.
        if (key.isCharacter && key.code == character) return &key;
    }
    return nullptr;
}

void postPhoneKeyDown(const PhoneKey& key)
{
    postInput(WM_KEYDOWN, key.code, 0);
    // A digit arrives as a key press carrying its character.
    if (key.isCharacter) postInput(WM_CHAR, key.code, 0);
}

void postPhoneKeyUp(const PhoneKey& key) { postInput(WM_KEYUP, key.code, 0); }

void postPhoneKey(const PhoneKey& key)
{
    postPhoneKeyDown(key);
    postPhoneKeyUp(key);
}

}  // namespace os
