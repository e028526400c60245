// SPDX-License-Identifier: GPL-2.0-or-later
// A bad input: on the command line, in a project file or in a field of the design window.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace sheet {

// `text` after `label` as every label of the user's language is written ("--w0: 0,x",
// "--w0：0,x").
std::string Labelled(std::string_view label, std::string_view text);

// The message names the argument and what was expected; it carries no program name and no
// trailing newline.
class ArgumentError : public std::runtime_error {
 public:
  // A message about no single option.
  explicit ArgumentError(const std::string& message)
      : std::runtime_error(message), reason_(message) {}
  // A message about the option `option` ("--w0") that is whole without it ("missing --w0;
  // expected …", "--w0 is empty; …"): it is its own reason.
  ArgumentError(const std::string& message, std::string option)
      : std::runtime_error(message), option_(std::move(option)), reason_(message) {}
  // The value of `option` ("--w0") refused for `reason`: the message is the reason labelled with
  // the option.
  static ArgumentError OfValue(std::string option, std::string reason);
  // A message and its reason as they were made, for the option `option` (empty for none).
  ArgumentError(const std::string& message, std::string option, std::string reason)
      : std::runtime_error(message), option_(std::move(option)), reason_(std::move(reason)) {}

  // The option at fault, such as "--w0"; empty when no single option is.
  const std::string& option() const noexcept { return option_; }
  // What is wrong, without the option's name before it.
  const std::string& reason() const noexcept { return reason_; }

 private:
  std::string option_;
  std::string reason_;
};

}  // namespace sheet
