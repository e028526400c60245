// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/text/quote.h"

#include "sheet/text/utf8.h"

namespace sheet {

namespace {

// Whether every character of `text` may be shown as it is.
bool AllPrintable(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = DecodeUtf8(text.substr(at), codePoint);
    if (length == 0 || MustBeEscaped(codePoint)) return false;
    at += length;
  }
  return true;
}

void AppendOctal(std::string& out, unsigned char byte) {
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

void AppendEscaped(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\v':
      out += "\\v";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      AppendOctal(out, byte);
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out;
  if (AllPrintable(text)) {
    out = "'";
    for (char ch : text) {
      if (ch == '\'') {
        out += "'\\''";
      } else {
        out += ch;
      }
    }
    return out + "'";
  }
  out = "$'";
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = DecodeUtf8(text.substr(at), codePoint);
    if (length == 0 || MustBeEscaped(codePoint)) {
      // A control character, or a byte that starts no valid sequence: each byte as an escape.
      const std::size_t bytes = length == 0 ? 1 : length;
      for (std::size_t i = 0; i < bytes; ++i) {
        AppendEscaped(out, static_cast<unsigned char>(text[at + i]));
      }
      at += bytes;
      continue;
    }
    if (text[at] == '\'' || text[at] == '\\') out += '\\';
    out.append(text.substr(at, length));
    at += length;
  }
  return out + "'";
}

}  // namespace sheet
