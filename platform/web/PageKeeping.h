// SPDX-License-Identifier: GPL-3.0-or-later
// What the page keeps for the game beside the device folder, and the page's address: texts kept in the
// browser's local storage (written at once, kept across reloads, restarts and crashes), the deal the
// address asks for (?game=N), and the address following the deal in play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace web {

std::optional<std::string> keptText(const std::string& name);
// False when the storage has no room or is not there (the page says so once).
bool keepText(const std::string& name, const std::string& text);
void forgetText(const std::string& name);

// The deal of ?game=N (0 to 999999); nothing without one, or for a value that is no game number
// (which the page notes, and which is otherwise ignored).
std::optional<int32_t> askedDeal();
// The address becomes ?game=N (the rest of it kept), without a new entry in the history.
void showDealInPlay(int32_t number);

}  // namespace web
