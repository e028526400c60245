// SPDX-License-Identifier: GPL-2.0-or-later
// A small writer of SVG text: one element per line, attributes in the order given, every
// attribute value and every text escaped. The plots and the drawings of the report are made
// through it, so that no caller concatenates markup.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sheet::svg {

using Attributes = std::vector<std::pair<std::string_view, std::string>>;

// A coordinate or length in SVG: "." as separator whatever the locale, two decimals.
std::string Number(double value);

class Writer {
 public:
  // <name a="…" …/>
  void Empty(std::string_view name, const Attributes& attributes);
  // <name a="…" …>text</name>
  void WithText(std::string_view name, const Attributes& attributes, std::string_view text);
  // <name a="…" …> on a line of its own; Close(name) ends it.
  void Open(std::string_view name, const Attributes& attributes);
  void Close(std::string_view name);

  const std::string& Text() const { return text_; }

 private:
  void StartTag(std::string_view name, const Attributes& attributes);
  std::string text_;
};

}  // namespace sheet::svg
