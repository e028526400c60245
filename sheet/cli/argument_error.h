// SPDX-License-Identifier: GPL-2.0-or-later
// A bad command line.
#pragma once

#include <stdexcept>
#include <string>

namespace sheet {

// The message names the argument and what was expected; it carries no program name and no
// trailing newline.
class ArgumentError : public std::runtime_error {
 public:
  explicit ArgumentError(const std::string& message)
      : std::runtime_error(message), reason_(message) {}
  // A message about the value of one option ("--w0"); a message that begins with the option and
  // the colon of the user's language ("--w0: ", "--w0：") has the rest for its reason.
  ArgumentError(const std::string& message, std::string option);

  // The option at fault, such as "--w0"; empty when no single option is.
  const std::string& option() const noexcept { return option_; }
  // The message without its "--w0: " prefix.
  const std::string& reason() const noexcept { return reason_; }

 private:
  std::string option_;
  std::string reason_;
};

}  // namespace sheet
