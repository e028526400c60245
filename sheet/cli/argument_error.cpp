// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/cli/argument_error.h"

#include <utility>

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet {

ArgumentError::ArgumentError(const std::string& message, std::string option)
    : std::runtime_error(message), option_(std::move(option)), reason_(message) {
  if (option_.empty()) return;
  // The messages put their option before a colon as every label of the language does.
  const std::string prefix = Fill(_("{label}: {value}"), {{"label", option_}, {"value", ""}});
  if (message.compare(0, prefix.size(), prefix) == 0) reason_ = message.substr(prefix.size());
}

}  // namespace sheet
