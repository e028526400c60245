// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/svg_writer.h"

#include <charconv>

#include "sheet/text/xml.h"

namespace sheet::svg {

std::string Number(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

void Writer::StartTag(std::string_view name, const Attributes& attributes) {
  text_ += '<';
  text_ += name;
  for (const auto& [attribute, value] : attributes) {
    text_ += ' ';
    text_ += attribute;
    text_ += "=\"";
    text_ += EscapeXml(value);
    text_ += '"';
  }
}

void Writer::Empty(std::string_view name, const Attributes& attributes) {
  StartTag(name, attributes);
  text_ += "/>\n";
}

void Writer::WithText(std::string_view name, const Attributes& attributes, std::string_view text) {
  StartTag(name, attributes);
  text_ += '>';
  text_ += EscapeXml(text);
  text_ += "</";
  text_ += name;
  text_ += ">\n";
}

void Writer::Open(std::string_view name, const Attributes& attributes) {
  StartTag(name, attributes);
  text_ += ">\n";
}

void Writer::Close(std::string_view name) {
  text_ += "</";
  text_ += name;
  text_ += ">\n";
}

}  // namespace sheet::svg
