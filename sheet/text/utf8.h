// SPDX-License-Identifier: GPL-2.0-or-later
// UTF-8 as the sheet reads it, one set of rules for every use (display width, quoting): strict
// decoding (shortest form, no surrogates, at most U+10FFFF); a byte that starts no valid sequence
// is a character of its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace sheet {

// The length of the well-formed sequence at the start of `text`, with its code point; 0 when
// the first byte starts none (or `text` is empty).
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);

// C0 and C1 controls and DEL.
bool IsControlCharacter(char32_t codePoint);
// The bidirectional format characters: marks U+200E/F, embeddings and overrides U+202A-E,
// isolates U+2066-9. Shown as they are, they reorder what a terminal shows after them.
bool IsBidiFormat(char32_t codePoint);
// A character a message must not show as it is: a control or a bidirectional format character.
bool MustBeEscaped(char32_t codePoint);

// Width of UTF-8 text on a terminal: East Asian wide and fullwidth characters (CJK, fullwidth
// forms) take two columns, combining marks and zero-width characters none, every other
// character (an invalid byte included) one.
std::size_t DisplayWidth(std::string_view text);

}  // namespace sheet
