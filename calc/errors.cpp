// SPDX-License-Identifier: GPL-2.0-or-later
#include "errors.h"

namespace calc {

EConvertError EConvertError::InvalidFloat(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message.append(text.data(), text.size());
  message += "' is not a valid floating point value";
  return EConvertError(std::move(message));
}

}  // namespace calc
