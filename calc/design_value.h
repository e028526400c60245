// SPDX-License-Identifier: GPL-2.0-or-later
// The design value of the wind load on an envelope element, wd = γw · wk (GB 50068-2018 8.2.9,
// GB 55001-2021 3.1.13), worked in decimal as a reader checks it by hand: wk as its text at
// three decimals, γw as its text at two, the product rounded to 0.001 kN/m² half away from
// zero (1.5 × 1.383 = 2.0745 gives 2.075). wk itself keeps its own rounding (ties to even on
// the binary value); the two rules differ on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "code_constants.h"
#include "errors.h"
#include "number_text.h"

namespace calc::code2012 {

// γw in hundredths: 150 is 1.5.
struct PartialFactor {
  std::int64_t hundredths = 150;
  double value = 1.5;  // the double nearest hundredths / 100, for display and sorting
};

// The partial factor of a variable action where unfavourable (GB 50068-2018, GB 55001-2021).
inline constexpr PartialFactor kPartialFactorInForce{
    static_cast<std::int64_t>(kPartialFactorOfWind.value * 100 + 0.5), kPartialFactorOfWind.value};
// The factor of reports made by JGJ 102-2003.
inline constexpr PartialFactor kPartialFactorOfJgj102{140, 1.4};

// A γw text that is not a number greater than 0 with at most two decimals.
class EInvalidPartialFactor : public Exception {
 public:
  using Exception::Exception;
};

// Reads γw: digits with at most one separator and at most two digits after it, optional
// surrounding spaces and "+", no exponent; the value must be greater than 0. Raises
// EInvalidPartialFactor with a message that quotes the text.
PartialFactor ParsePartialFactor(std::string_view text, char separator = DecimalSeparator());

// wk that is not within rounding noise of a whole number of 0.001 kN/m².
class EUnroundedLoad : public Exception {
 public:
  EUnroundedLoad() : Exception("The design value needs a load rounded to 0.001 kN/m²") {}
};

struct DesignValue {
  std::int64_t thousandths = 0;  // wd in 0.001 kN/m², exact
  double value = 0.0;            // the double nearest thousandths / 1000 (+0 for 0)
};

// wd = γw · wk. `roundedLoad` is wk as rounded to 0.001 kN/m² (a binary value a few units in
// the last place away from the decimal reads as that decimal). Raises EUnroundedLoad for
// any other wk, EInvalidOp for a wk beyond the 64-bit range of thousandths (or not a number),
// EOverflow when the product leaves it.
DesignValue DesignLoad(double roundedLoad, const PartialFactor& factor);

// The whole number of thousandths that a rounded load stands for. Raises as DesignLoad.
std::int64_t LoadThousandths(double roundedLoad);

// A number of thousandths as fixed text with three decimals: "2.075", "-2.075", "0.000".
std::string ThousandthsText(std::int64_t thousandths, char separator = DecimalSeparator());

}  // namespace calc::code2012
