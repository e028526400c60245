// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target for NumberToText.
//
// Properties:
// - it never fails, for any double (infinities and NaN included) and any extended value;
// - the text has at most 23 characters, all of them digits, the separator, "-" and "E", or it is
//   one of "INF", "-INF" and "NAN";
// - the text is the rules' text for the value's exact decimal expansion (number_layout_oracle);
// - a finite double read back from its text (strtold) differs from it by at most one unit in the
//   15th significant digit, and TextToNumber reads the text back as well;
// - the double nearest to a decimal of at most 15 significant digits prints as that decimal;
// - an integer prints as its decimal digits.
//
// Input: one byte for the separator, then a sequence of values, each led by a byte that picks
// its kind (double bits, extended bits, a short decimal, a 32-bit integer).
#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "fuzz_support.h"
#include "number_layout_oracle.h"

namespace {

using fuzz::Fail;

constexpr char kSeparators[] = {'.', '.', ',', '\xB7'};

std::string Describe(const std::string& text, long double value, char separator) {
  return "value " + fuzz::Hex(value) + ", separator " +
         fuzz::Quote(std::string_view(&separator, 1)) + ", text " + fuzz::Quote(text);
}

void CheckCharacters(const std::string& text, long double value, char separator) {
  if (text.size() > 23) {
    Fail("the text has at most 23 characters", Describe(text, value, separator));
  }
  if (text == "INF" || text == "-INF" || text == "NAN") return;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == separator || c == '-' || c == 'E')) {
      Fail("the text uses only digits, the separator, - and E", Describe(text, value, separator));
    }
  }
}

// The text with "." for the separator, for the C library.
std::string WithPoint(std::string text, char separator) {
  for (char& c : text) {
    if (c == separator) c = '.';
  }
  return text;
}

// Reads a finite value's text back, with strtold and with TextToNumber.
void CheckReadBack(const std::string& text, long double value, char separator, bool isDouble) {
  long double back = 0;
  try {
    back = calc::TextToNumber(text, separator);
  } catch (const calc::Exception&) {
    Fail("TextToNumber reads every finite value's text", Describe(text, value, separator));
  }
  if (!isDouble) return;
  const long double read = std::strtold(WithPoint(text, separator).c_str(), nullptr);
  const long double unit =
      std::strtold(("1e" + std::to_string(fuzz::DecimalExponent(value) - 14)).c_str(), nullptr);
  if (!(std::fabs(read - value) <= unit)) {
    Fail("the text is within one unit of the 15th digit",
         Describe(text, value, separator) + ", read back " + fuzz::Hex(read));
  }
  if (!(std::fabs(back - read) <=
        4 * std::numeric_limits<long double>::epsilon() * std::fabs(read))) {
    Fail("TextToNumber reads the text as strtold does",
         Describe(text, value, separator) + ", TextToNumber " + fuzz::Hex(back));
  }
}

// The text of `value`, after the properties that hold for every 80-bit pattern: it never fails
// and uses only the allowed characters.
std::string CheckedText(long double value, char separator, const char* kind) {
  std::string text;
  try {
    text = calc::NumberToText(value, separator);
  } catch (...) {
    Fail("NumberToText never fails", std::string(kind) + " " + fuzz::Hex(value));
  }
  CheckCharacters(text, value, separator);
  return text;
}

void CheckValue(long double value, char separator, bool isDouble) {
  const std::string text = CheckedText(value, separator, "value");
  const fuzz::ExpectedText expected = fuzz::ExpectedNumberText(value, separator);
  if (!expected.Matches(text)) {
    Fail("the text is the rules' text for the exact value",
         Describe(text, value, separator) + ", expected " + fuzz::Quote(expected.text) +
             (expected.alternative.empty() ? "" : " or " + fuzz::Quote(expected.alternative)));
  }
  if (std::isfinite(value)) CheckReadBack(text, value, separator, isDouble);
}

// An 80-bit pattern the x87 unit takes as an operand: not an unnormal, a pseudo-denormal, a
// pseudo-infinity or a pseudo-NaN (whose integer bit disagrees with the exponent).
bool IsCanonicalExtended(const unsigned char* bytes) {
  const unsigned exponent = ((bytes[9] & 0x7Fu) << 8) | bytes[8];
  const bool integerBit = (bytes[7] & 0x80u) != 0;
  return exponent == 0 ? !integerBit : integerBit;
}

void CheckDouble(FuzzedDataProvider& in, char separator) {
  const std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
  double value;
  std::memcpy(&value, &bits, sizeof value);
  CheckValue(value, separator, true);
}

void CheckExtended(FuzzedDataProvider& in, char separator) {
  unsigned char bytes[16] = {};
  in.ConsumeData(bytes, 10);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  if (IsCanonicalExtended(bytes)) {
    CheckValue(value, separator, false);
    return;
  }
  // Patterns no arithmetic produces: only "never fails" and the character rules apply.
  CheckedText(value, separator, "non-canonical extended");
}

// The double nearest to ±m × 10^q, m of 1 to 15 digits, prints as that decimal.
void CheckShortDecimal(FuzzedDataProvider& in, char separator) {
  const bool negative = in.ConsumeBool();
  const int length = in.ConsumeIntegralInRange(1, 15);
  std::uint64_t limit = 1;
  for (int i = 0; i < length; ++i) limit *= 10;
  const std::uint64_t m = in.ConsumeIntegralInRange<std::uint64_t>(1, limit - 1);
  const int q = in.ConsumeIntegralInRange(-340, 320);
  const std::string decimal = (negative ? "-" : "") + std::to_string(m) + "e" + std::to_string(q);
  const double value = std::strtod(decimal.c_str(), nullptr);
  // Below the normal range a double has too few bits to keep 15 digits.
  if (!std::isfinite(value) || std::fabs(value) < DBL_MIN) return;

  std::string digits = std::to_string(m);
  const int exponent = static_cast<int>(digits.size()) + q;  // value = 0.digits × 10^exponent
  digits.erase(digits.find_last_not_of('0') + 1);
  const std::string expected = fuzz::LayoutDecimal(negative, digits, exponent, separator);
  const std::string text = calc::NumberToText(value, separator);
  if (text != expected) {
    Fail("the double nearest to a short decimal prints as that decimal",
         "decimal " + decimal + ", " + Describe(text, value, separator) + ", expected " +
             fuzz::Quote(expected));
  }
  CheckValue(value, separator, true);
}

void CheckInteger(FuzzedDataProvider& in, char separator) {
  const auto value = in.ConsumeIntegral<std::int32_t>();
  const std::string text = calc::NumberToText(value, separator);
  if (text != std::to_string(value)) {
    Fail("an integer prints as its digits",
         "integer " + std::to_string(value) + ", text " + fuzz::Quote(text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const char separator = kSeparators[in.ConsumeIntegralInRange(0, 3)];
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0:
        CheckDouble(in, separator);
        break;
      case 1:
        CheckExtended(in, separator);
        break;
      case 2:
        CheckShortDecimal(in, separator);
        break;
      default:
        CheckInteger(in, separator);
        break;
    }
  }
  return 0;
}
