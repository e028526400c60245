// SPDX-License-Identifier: GPL-2.0-or-later
// The heights of a sheet: single heights, lists and ranges START:STOP:STEP.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

// The most rows one sheet may have, over all --height values together.
inline constexpr std::size_t kMaxRows = 10000;

// Appends the heights of one --height value: items separated by ";" (and by "," unless "," is
// the decimal separator), each a number or a range START:STOP:STEP with STOP included. Raises
// ArgumentError.
void AppendHeights(std::string_view text, std::vector<double>& heights);

// The item separators of a height list under the current decimal separator, e.g. ",;" or ";".
std::string HeightListSeparators();
// What --height expects, for messages.
std::string ExpectedHeights();

}  // namespace sheet
