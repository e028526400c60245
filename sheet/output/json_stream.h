// SPDX-License-Identifier: GPL-2.0-or-later
// A JSON document written as it is walked, member by member, in the layout of nlohmann's
// dump(2) with invalid UTF-8 replaced: the same bytes as building the whole document and dumping
// it, without holding it.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

class JsonStream {
 public:
  explicit JsonStream(std::ostream& out) : out_(out) {}
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;
  // Writes out what is still held.
  ~JsonStream();

  // A member of the object open: its key; its value follows (a scalar, a whole value, or an
  // object or array opened).
  JsonStream& Key(std::string_view key);
  void BeginObject() { Begin('{'); }
  void BeginArray() { Begin('['); }
  // Closes the object or array opened last: "{}" or "[]" when it has nothing.
  void End();

  // A value in the array open, or of the member whose key was written.
  void String(std::string_view text);
  void Number(double number);  // null when not finite
  void Unsigned(std::size_t number);
  void Bool(bool value);
  void Null();
  // A whole value, laid out at this depth.
  void Value(const nlohmann::ordered_json& value);

  // Hands what was written so far to the stream. Until then it is held, at most about kFlushAt
  // bytes, so that the stream is called once for many values.
  void Flush();

  // The text of a number as the document writes it ("1.0", "0.1", "1e+20", "null").
  static std::string NumberText(double number);

 private:
  struct Level {
    char close;
    bool empty;
  };
  // Before a value: in an array, the comma and line of an element; after a key, nothing.
  void BeforeValue();
  void Begin(char open);
  void Indent(std::size_t depth);
  // After a value: flushes when enough is held.
  void Written();

  static constexpr std::size_t kFlushAt = 1 << 16;
  std::ostream& out_;
  std::string buffer_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace sheet
