// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/json_stream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace sheet {

namespace {

using nlohmann::ordered_json;

// Text that JSON writes as it is: printable ASCII without a quote or a backslash.
bool PlainAscii(std::string_view text) {
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte >= 0x80 || ch == '"' || ch == '\\') return false;
  }
  return true;
}

void WriteString(std::string& out, std::string_view text) {
  if (PlainAscii(text)) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  // Escapes, other characters and invalid UTF-8 exactly as the library writes them.
  out +=
      ordered_json(std::string(text)).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

using NumberBuffer = std::array<char, 64>;

// The text of a number into `buffer`, its length: the library's own shortest form, as its dump
// writes a number, and null when it is not finite.
std::size_t NumberInto(NumberBuffer& buffer, double number) {
  if (!std::isfinite(number)) {
    static constexpr std::string_view kNull = "null";
    std::copy(kNull.begin(), kNull.end(), buffer.begin());
    return kNull.size();
  }
  const char* end =
      nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  return static_cast<std::size_t>(end - buffer.data());
}

}  // namespace

JsonStream::~JsonStream() {
  Flush();
}

void JsonStream::Flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

void JsonStream::Written() {
  if (buffer_.size() >= kFlushAt) Flush();
}

void JsonStream::Indent(std::size_t depth) {
  buffer_.append(2 * depth, ' ');
}

void JsonStream::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;  // the document itself
  Level& level = levels_.back();
  if (level.close != ']') throw std::logic_error("a JSON member without its key");
  buffer_ += level.empty ? "\n" : ",\n";
  level.empty = false;
  Indent(levels_.size());
}

JsonStream& JsonStream::Key(std::string_view key) {
  if (levels_.empty() || levels_.back().close != '}' || afterKey_) {
    throw std::logic_error("a JSON key outside an object");
  }
  Level& level = levels_.back();
  buffer_ += level.empty ? "\n" : ",\n";
  level.empty = false;
  Indent(levels_.size());
  WriteString(buffer_, key);
  buffer_ += ": ";
  afterKey_ = true;
  return *this;
}

void JsonStream::Begin(char open) {
  BeforeValue();
  buffer_ += open;
  levels_.push_back({open == '{' ? '}' : ']', true});
}

void JsonStream::End() {
  if (levels_.empty() || afterKey_) throw std::logic_error("a JSON value closed twice");
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty) {
    buffer_ += '\n';
    Indent(levels_.size());
  }
  buffer_ += level.close;
  Written();
}

void JsonStream::String(std::string_view text) {
  BeforeValue();
  WriteString(buffer_, text);
}

std::string JsonStream::NumberText(double number) {
  NumberBuffer buffer;
  return std::string(buffer.data(), NumberInto(buffer, number));
}

void JsonStream::Number(double number) {
  BeforeValue();
  NumberBuffer buffer;
  buffer_.append(buffer.data(), NumberInto(buffer, number));
}

void JsonStream::Unsigned(std::size_t number) {
  BeforeValue();
  std::array<char, 24> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  static_cast<void>(error);  // 24 places hold every std::size_t
  buffer_.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

void JsonStream::Bool(bool value) {
  BeforeValue();
  buffer_ += value ? "true" : "false";
}

void JsonStream::Null() {
  BeforeValue();
  buffer_ += "null";
}

void JsonStream::Value(const ordered_json& value) {
  BeforeValue();
  const std::string text = value.dump(2, ' ', false, ordered_json::error_handler_t::replace);
  // The library lays the value out from column 0; every line after the first moves in to this
  // depth. A line break in the text is always the layout's: strings write theirs as "\n".
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    buffer_.append(text, from, at + 1 - from);
    Indent(levels_.size());
    from = at + 1;
  }
  buffer_.append(text, from, std::string::npos);
  Written();
}

}  // namespace sheet
