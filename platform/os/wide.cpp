// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the phone's wide texts and UTF-8.
#include "platform/os/wide.h"

namespace os {

// Converts text both ways one code point at a time, putting U+FFFD where the input cannot be
// converted instead of failing. Encoding takes each WCHAR by itself, so surrogates are replaced,
// not joined into pairs. Decoding reads the sequence length from the lead byte, then gathers six
// bits from each following byte.
std::string toUtf8(const WCHAR* text)
{
    std::string out;
    if (text == nullptr) return out;
    for (; *text != 0; ++text) {
        uint32_t c = static_cast<uint32_t>(*text);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte carries the top bits and the next byte the low six: U+00E9 becomes C3
            // A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Goes through the pointer form, so the text ends at its first null character.
std::string toUtf8(const std::wstring& text) { return toUtf8(text.c_str()); }

std::wstring fromUtf8(const std::string& text)
{
    std::wstring out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // Kept for a byte that cannot start a sequence: extra stays 0, so that one byte yields one
        // U+FFFD.
        uint32_t c = 0xFFFD;
        size_t extra = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        }
        // Checked before the loop below so that text[i + k] stays inside the text; the unfinished
        // tail becomes a single U+FFFD.
        if (extra > 0 && i + extra >= text.size()) {  // cut short
            out += static_cast<WCHAR>(0xFFFD);
            break;
        }
        bool valid = true;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += static_cast<WCHAR>(0xFFFD);
            // Steps over the lead byte only, so the byte that broke the sequence is read afresh:
            // C3 41 gives U+FFFD, then "A".
            i += 1;
            continue;
        }
        out += static_cast<WCHAR>(c);
        i += extra + 1;
    }
    return out;
}

}  // namespace os
