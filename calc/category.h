// SPDX-License-Identifier: GPL-2.0-or-later
// The ground roughness categories A to D (1 to 4), as every per-category table of both codes is
// indexed by them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace calc {

inline constexpr std::size_t kCategoryCount = 4;

// The row of a category in the per-category tables: A to C (1 to 3) give rows 0 to 2, and any
// other number gives D's row, as the window's category rule gives D for any other radio index.
constexpr std::size_t CategoryIndex(std::int32_t category) noexcept {
  return category >= 1 && category <= 3 ? static_cast<std::size_t>(category - 1) : 3;
}

// The letter of the category whose row CategoryIndex gives: 'A' to 'D'.
constexpr char CategoryLetter(std::int32_t category) noexcept {
  return static_cast<char>('A' + CategoryIndex(category));
}

}  // namespace calc
