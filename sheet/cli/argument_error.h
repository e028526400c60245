// SPDX-License-Identifier: GPL-2.0-or-later
// A bad command line.
#pragma once

#include <stdexcept>

namespace sheet {

// The message names the argument and what was expected; it carries no program name and no
// trailing newline.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sheet
