// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/cli/number_argument.h"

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

// The option a label such as "--height: START of the range '1:x:2'" is about.
std::string OptionOf(std::string_view label) {
  return std::string(label.substr(0, label.find(':')));
}

}  // namespace

double ParseNumber(std::string_view text, std::string_view option, std::string_view expected) {
  if (text.empty()) {
    throw ArgumentError(
        Fill(_("{option} is empty; expected {expected}"),
             {{"option", std::string(option)}, {"expected", std::string(expected)}}),
        OptionOf(option));
  }
  double value = 0.0;
  try {
    calc::StoreNumber(value, calc::TextToNumber(text));
  } catch (const calc::EConvertError& e) {
    throw ArgumentError(Fill(_("{option}: {message}; expected {expected}"),
                             {{"option", std::string(option)},
                              {"message", NotANumberMessage(e, text)},
                              {"expected", std::string(expected)}}),
                        OptionOf(option));
  } catch (const calc::EOverflow& e) {
    throw ArgumentError(
        Fill(_("{option}: {value} is beyond the range of a double ({message}); expected "
               "{expected}"),
             {{"option", std::string(option)},
              {"value", Quoted(text)},
              {"message", e.Message()},
              {"expected", std::string(expected)}}),
        OptionOf(option));
  }
  return value;
}

}  // namespace sheet
