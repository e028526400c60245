// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/text/quote.h"

#include <vector>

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

// The length of the character at the start of `text`: a valid UTF-8 sequence, else one byte.
std::size_t CharacterLength(std::string_view text) {
  char32_t codePoint = 0;
  const std::size_t length = DecodeUtf8(text, codePoint);
  return length == 0 ? 1 : length;
}

// `text` with its middle left out for "…" when it has more than kQuotedLength characters.
std::string_view CutInTheMiddle(std::string_view text, std::string& cut) {
  std::vector<std::size_t> starts;  // where each character begins
  for (std::size_t at = 0; at < text.size(); at += CharacterLength(text.substr(at))) {
    starts.push_back(at);
    if (starts.size() > 2 * kQuotedLength) break;  // long enough to know it is cut
  }
  if (starts.size() <= kQuotedLength) return text;
  std::size_t tail = text.size();
  std::size_t count = 0;
  // The last half counted from the end, a character at a time.
  while (count < kQuotedLength - kQuotedLength / 2) {
    std::size_t start = tail - 1;
    while (start > 0 && tail - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
      --start;
    }
    if (CharacterLength(text.substr(start, tail - start)) != tail - start) start = tail - 1;
    tail = start;
    ++count;
  }
  const std::size_t head = starts[kQuotedLength / 2];
  if (head >= tail) return text;
  cut.assign(text.substr(0, head));
  cut += "\u2026";
  cut.append(text.substr(tail));
  return cut;
}

}  // namespace

std::string Quoted(std::string_view whole) {
  std::string shortened;
  const std::string_view text = CutInTheMiddle(whole, shortened);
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
