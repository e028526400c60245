// SPDX-License-Identifier: GPL-2.0-or-later
// Small helpers shared by the fuzz targets: failure reports, exact comparison of extended values,
// and a look at the x87 unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Prints the broken property with its details and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* property, const std::string& details);

// The bytes of a text in double quotes, with every byte outside printable ASCII as \xHH.
std::string Quote(std::string_view text);

// The exact value of an extended number in hexadecimal ("0xc000000000000000p-63").
std::string Hex(long double value);

// True when both values have the same 80 bits (so +0 and -0 differ and NaN equals itself).
bool SameBits(long double a, long double b);

// The x87 status word and control word as they are now.
std::uint16_t X87Status();
std::uint16_t X87Control();

}  // namespace fuzz
