// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in texts of the Rules and Help screens, stored as they are wrapped: newlines between
// the lines, "%%" before a heading.
#include "screens/RulesText.h"

// Two blanks follow some full stops, and lines 17 and 19 end in blanks: the line breaks of the
// Rules pages depend on them.
const char* const kRulesText =
    "%%Goal:\n"
    "To move all the cards onto the 'homecells'.\n"
    "\n"
    "%%Deal:\n"
    "The entire deck is dealt into eight columns.\n"
    "\n"
    "%%Freecells:\n"
    "The 'freecells' in the upper left can store one card each.\n"
    "\n"
    "%%Homecells:\n"
    "The 'homecells' in the upper right are the final destination for the cards.  Only an ace can "
    "start a homecell, and every card after that must have the same suit and one rank higher than "
    "the card that is showing. (ex. A three of diamonds could go on a two of diamonds.)\n"
    "\n"
    "%%Columns:\n"
    "Cards are dealt into eight columns.  Any card that is moved onto a column must have a rank "
    "that is one less and a suit that is the opposite color.  (ex. A five of hearts can go on a six "
    "of spades.)\n"
    "\n"
    "%%Legal moves:\n"
    "Column cards can be moved to freecells, homecells, or another column, if the rules for the "
    "destination aren't broken.  Likewise, freecell cards may be moved to columns or to homecells.  \n"
    "\n"
    "Once a card is moved to a homecell, it may not be moved back, except with the undo button. \n"
    "(See the help->help menu for shortcuts.)";

// The first two pages of Help are pictures, so its text begins with 26 empty lines.
const char* const kHelpText =
    "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"
    "%%Main Game Play\n"
    "SOFT1 - new game\n"
    "SOFT2 - freecell menu\n"
    "HOME - goes 'home'\n"
    "BACK - suspends game\n"
    "\n"
    "%%Once in a menu\n"
    "ACTION - enters menu\n"
    "UP - prev item\n"
    "DOWN - next item\n"
    "LEFT - prev value/page\n"
    "RIGHT - next value/page\n"
    "BACK - previous menu";
