// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/input/number_argument.h"

#include <string>

#include "calc/calculation.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"

namespace sheet {

namespace {

// The core's message for a text that is no number, with the text quoted for a terminal: the core
// inserts it byte for byte, control bytes and all.
std::string NotANumberMessage(const calc::EConvertError& e, std::string_view text) {
  const std::string raw = "'" + std::string(text) + "'";
  const std::string& message = e.Message();
  if (message.compare(0, raw.size(), raw) == 0) return Quoted(text) + message.substr(raw.size());
  return message;
}

}  // namespace

double ParseNumber(std::string_view text, std::string_view option, std::string_view expected) {
  return ParseNumberPart(text, option, "", expected);
}

double ParseNumberPart(std::string_view text, std::string_view option, std::string_view part,
                       std::string_view expected) {
  // The reason about the number, after the part of the value it is when there is one.
  auto refuse = [&](const std::string& reason) {
    return ArgumentError::OfValue(std::string(option),
                                  part.empty() ? reason : Labelled(part, reason));
  };
  if (text.empty()) {
    if (!part.empty()) {
      throw ArgumentError::OfValue(
          std::string(option),
          Fill(_("{option} is empty; expected {expected}"),
               {{"option", std::string(part)}, {"expected", std::string(expected)}}));
    }
    throw ArgumentError(
        Fill(_("{option} is empty; expected {expected}"),
             {{"option", std::string(option)}, {"expected", std::string(expected)}}),
        std::string(option));
  }
  double value = 0.0;
  try {
    calc::StoreNumber(value, calc::TextToNumber(text));
  } catch (const calc::EConvertError& e) {
    throw refuse(Fill(_("{message}; expected {expected}"), {{"message", NotANumberMessage(e, text)},
                                                            {"expected", std::string(expected)}}));
  } catch (const calc::EOverflow& e) {
    throw refuse(Fill(
        _("{value} is beyond the range of a double ({message}); expected {expected}"),
        {{"value", Quoted(text)}, {"message", e.Message()}, {"expected", std::string(expected)}}));
  }
  return value;
}

}  // namespace sheet
