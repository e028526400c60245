// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target for TextToNumber.
//
// Properties, for any byte string:
// - the result is a value or EConvertError, whose message quotes the whole text byte for byte;
//   no other exception, crash, hang or undefined behaviour;
// - the text is accepted exactly when the number form allows it (checked against a separate
//   reading of the form in text_oracle.cpp), unless its value overflows the extended range;
//   values that surely fit are accepted, values that surely do not are rejected;
// - up to 19 significant digits and a decimal scale of at most 27 in magnitude, the value is
//   strtold's, bit for bit (one correctly rounded operation on exact operands); beyond that it
//   stays within the error the rounded steps allow; a scale of −5120 or less gives zero;
// - the x87 unit is left with its control word and no error condition pending.
//
// Input: the text. A first byte 0x01 or 0x02 is not part of the text: it makes the decimal
// separator "," or the byte 0xB7 instead of ".".
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "fuzz_support.h"
#include "text_oracle.h"

namespace {

using fuzz::Fail;

// 10^4932 is still below the largest extended value (about 1.19 × 10^4932).
constexpr long long kMaxDecimalDigits = 4932;
// A scale of this or less gives zero whatever the digits.
constexpr long long kFlushScale = -5120;

struct Case {
  std::string_view text;
  char separator;
  fuzz::NumberTextReading reading;

  std::string Describe() const {
    std::string d =
        "text " + fuzz::Quote(text) + ", separator " + fuzz::Quote(std::string_view(&separator, 1));
    if (reading.valid) {
      d += "\nread as " + reading.CanonicalText().substr(0, 200) + " (significant digits " +
           std::to_string(reading.SignificantDigits()) + ", scale " +
           std::to_string(reading.Scale()) + ")";
    }
    return d;
  }
};

long double Strtold(const std::string& text) {
  return std::strtold(text.c_str(), nullptr);
}

void CheckMessage(const Case& c, const calc::EConvertError& e) {
  std::string expected = "'";
  expected.append(c.text.data(), c.text.size());
  expected += "' is not a valid floating point value";
  // what() is the same bytes with a terminating NUL (the text itself may hold NULs).
  if (e.Message() != expected || std::memcmp(e.what(), expected.c_str(), expected.size() + 1)) {
    Fail("the conversion error quotes the whole text",
         c.Describe() + "\nmessage " + fuzz::Quote(e.Message()));
  }
}

void CheckEnvironment(const Case& c) {
  const std::uint16_t status = fuzz::X87Status();
  const std::uint16_t control = fuzz::X87Control();
  // No error condition (invalid operation, division by zero, overflow) may be left pending.
  const std::uint16_t pending = status & calc::fpu::kErrorFlags;
  if (pending != 0 || control != calc::fpu::kControlWord) {
    Fail("the x87 unit is left with its control word and no error condition pending",
         c.Describe() + "\nstatus word " + std::to_string(status) + ", control word " +
             std::to_string(control));
  }
}

// Values of an accepted text, against strtold of the same digits and scale.
void CheckValue(const Case& c, long double value) {
  const fuzz::NumberTextReading& r = c.reading;
  const long long digits = r.SignificantDigits();
  const long long scale = r.Scale();
  const std::string details = c.Describe() + "\ngot " + fuzz::Hex(value);
  if (!std::isfinite(value)) Fail("an accepted value is finite", details);
  if (std::signbit(value) != r.negative) Fail("the sign follows the text", details);

  if (digits == 0 || scale <= kFlushScale) {
    if (value != 0) Fail("no digits, or a scale of -5120 or less, give zero", details);
    return;
  }
  const long double expected = Strtold(r.CanonicalText());
  if (digits <= 19 && std::llabs(scale) <= 27) {
    if (!fuzz::SameBits(value, expected)) {
      Fail("up to 19 digits and a scale up to 27 the value is strtold's",
           details + ", strtold " + fuzz::Hex(expected));
    }
    return;
  }
  if (std::isinf(expected)) return;  // at the edge of the range: either answer may be right
  // Each digit beyond the 19th costs two roundings, the scaling at most six (three factors,
  // three operations); strtold itself rounds once. Results below the normal range lose a few
  // units of the smallest denormal instead.
  const long double eps = std::numeric_limits<long double>::epsilon();  // 2^-63
  const long double extra = static_cast<long double>(digits > 19 ? digits - 19 : 0);
  const long double tolerance =
      (extra + 4) * eps * std::fabs(expected) + 4 * std::numeric_limits<long double>::denorm_min();
  if (std::fabs(value - expected) > tolerance) {
    Fail("the value is within the rounding error of strtold's",
         details + ", strtold " + fuzz::Hex(expected));
  }
}

// Where the C library reads the same text as the same number (a mantissa digit, exponent
// digits after an exponent letter, "." as separator), its value must equal that of the digits
// and scale the oracle took from the text. This checks the oracle's reading.
void CheckReadingAgainstStrtold(const Case& c) {
  const fuzz::NumberTextReading& r = c.reading;
  if (c.separator != '.' || r.digits.empty()) return;
  if (r.hasExponentLetter && r.exponentDigitCount == 0) return;
  const std::string text(c.text);
  char* end = nullptr;
  const long double raw = std::strtold(text.c_str(), &end);
  const bool restBlank =
      text.find_first_not_of(' ', static_cast<std::size_t>(end - text.c_str())) ==
      std::string::npos;
  if (!restBlank || !fuzz::SameBits(raw, Strtold(r.CanonicalText()))) {
    Fail("the oracle reads the text as strtold does", c.Describe() + "\nstrtold " + fuzz::Hex(raw));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char separator = '.';
  if (size > 0 && (data[0] == 1 || data[0] == 2)) {
    separator = data[0] == 1 ? ',' : '\xB7';
    ++data;
    --size;
  }
  Case c{std::string_view(reinterpret_cast<const char*>(data), size), separator, {}};
  c.reading = fuzz::ReadNumberText(c.text, separator);
  calc::fpu::InitEnvironment();

  long double value = 0;
  bool accepted = false;
  try {
    value = calc::TextToNumber(c.text, c.separator);
    accepted = true;
  } catch (const calc::EConvertError& e) {
    CheckMessage(c, e);
  }
  CheckEnvironment(c);

  const fuzz::NumberTextReading& r = c.reading;
  if (!r.valid) {
    if (accepted) Fail("a text outside the number form is rejected", c.Describe());
    return 0;
  }
  CheckReadingAgainstStrtold(c);

  const long long digits = r.SignificantDigits();
  const long long scale = r.Scale();
  const bool flushed = scale <= kFlushScale;
  const bool surelyFits = digits == 0 || (digits <= kMaxDecimalDigits &&
                                          (flushed || digits + scale <= kMaxDecimalDigits));
  const bool surelyOverflows = digits > kMaxDecimalDigits + 1 ||
                               (digits > 0 && !flushed && digits - 1 + scale > kMaxDecimalDigits);
  if (surelyFits && !accepted) {
    Fail("a text of the number form within range is accepted", c.Describe());
  }
  if (surelyOverflows && accepted) {
    Fail("a value beyond the extended range is rejected",
         c.Describe() + "\ngot " + fuzz::Hex(value));
  }
  if (accepted) CheckValue(c, value);
  return 0;
}
