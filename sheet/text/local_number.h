// SPDX-License-Identifier: GPL-2.0-or-later
// Decimal texts written by the program (examples in messages, constants in formulas) in the
// user's notation.
#pragma once

#include <string>
#include <string_view>

#include "calc/number_text.h"

namespace sheet {

// `decimal` ("0.4", "35^0.30") with each "." replaced by `separator` ("0,4").
std::string LocalNumber(std::string_view decimal, char separator = calc::DecimalSeparator());

}  // namespace sheet
