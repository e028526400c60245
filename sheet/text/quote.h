// SPDX-License-Identifier: GPL-2.0-or-later
// Arguments quoted for messages, as GNU tools quote them in the shell-escape style.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sheet {

// `text` quoted so that it can never drive the terminal it is shown on, and so that it can be
// pasted back into a shell: printable text between single quotes ('10m', 'it'\''s'); text with a
// control byte (C0, DEL, a C1 control written in UTF-8), a bidirectional format character
// (U+200E/F, U+202A-E, U+2066-9) or bytes that are not valid UTF-8 in the $'...' form, those
// bytes as escapes ($'\033[31mX', $'a\nb', $'\377', $'\342\200\256').
// A text of more than kQuotedLength characters is shown by its first and last halves with "…"
// between them, so that a message stays readable whatever it quotes.
inline constexpr std::size_t kQuotedLength = 200;
std::string Quoted(std::string_view text);

}  // namespace sheet
