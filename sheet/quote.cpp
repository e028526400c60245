// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/quote.h"

#include <cstdint>

namespace sheet {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` (shortest form, no
// surrogates, at most U+10FFFF), with its code point; 0 when the first byte starts none.
std::size_t Utf8Sequence(std::string_view text, std::uint32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  if (codePoint < min || codePoint > 0x10FFFF) return 0;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  return length;
}

bool IsControl(std::uint32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// The bidirectional format characters: marks U+200E/F, embeddings and overrides U+202A-E,
// isolates U+2066-9. Shown as they are, they reorder what the terminal shows after them.
bool IsBidiFormat(std::uint32_t codePoint) {
  return codePoint == 0x200E || codePoint == 0x200F ||
         (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool IsEscaped(std::uint32_t codePoint) {
  return IsControl(codePoint) || IsBidiFormat(codePoint);
}

// Whether every character of `text` may be shown as it is.
bool AllPrintable(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t codePoint = 0;
    const std::size_t length = Utf8Sequence(text.substr(at), codePoint);
    if (length == 0 || IsEscaped(codePoint)) return false;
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
    std::uint32_t codePoint = 0;
    const std::size_t length = Utf8Sequence(text.substr(at), codePoint);
    if (length == 0 || IsEscaped(codePoint)) {
      // A control or bidirectional format character, or a byte that starts no valid sequence:
      // each byte as an escape.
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
