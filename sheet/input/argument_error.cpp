// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/input/argument_error.h"

#include <utility>

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet {

std::string Labelled(std::string_view label, std::string_view text) {
  return Fill(_("{label}: {value}"), {{"label", std::string(label)}, {"value", std::string(text)}});
}

ArgumentError ArgumentError::OfValue(std::string option, std::string reason) {
  std::string message = Labelled(option, reason);
  return ArgumentError(message, std::move(option), std::move(reason));
}

}  // namespace sheet
