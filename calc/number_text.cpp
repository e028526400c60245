// SPDX-License-Identifier: GPL-2.0-or-later
#include "number_text.h"

#include <langinfo.h>
#include <locale.h>

#include "decimal_scale.h"
#include "errors.h"
#include "fpu.h"

namespace calc {

namespace {

char g_decimalSeparator = '.';

// ---- TextToNumber: read the text into its parts, then scale the digits. ----

// The decimal integer of all mantissa digits, left to right. The first 19 digits are gathered
// exactly in 64 bits (where extended arithmetic is exact too); any further digit is taken in
// extended precision: multiply by 10, add the digit, each step rounded.
class DecimalInteger {
 public:
  void Take(unsigned digit) noexcept {
    if (!isWide_ && exactDigits_ < 19) {
      exact_ = exact_ * 10 + digit;
      ++exactDigits_;
      return;
    }
    if (!isWide_) {
      wide_ = fpu::BeginFlags(static_cast<Extended>(exact_));
      isWide_ = true;
    }
    wide_ = wide_ * 10.0L;
    wide_ = wide_ + static_cast<Extended>(digit);
  }

  // The integer in extended precision. The x87 error conditions are read from here on: they
  // were cleared before the first rounded step.
  Extended Value() const noexcept {
    return isWide_ ? wide_ : fpu::BeginFlags(static_cast<Extended>(exact_));
  }

  // For a text refused after its digits: leaves no overflow of those digits pending.
  void Abandon() const noexcept {
    if (isWide_) fpu::EndFlags(wide_);
  }

 private:
  std::uint64_t exact_ = 0;
  int exactDigits_ = 0;
  Extended wide_ = 0.0L;
  bool isWide_ = false;
};

// A number text taken apart: ±digits × 10^scale.
struct NumberParts {
  bool negative = false;
  DecimalInteger digits;
  long long scale = 0;  // the exponent less the number of fraction digits
};

// The characters of a text, read from left to right.
class TextReader {
 public:
  explicit TextReader(std::string_view text) noexcept : text_(text) {}

  bool AtEnd() const noexcept { return i_ == text_.size(); }
  bool NextIsDigit() const noexcept {
    return i_ < text_.size() && text_[i_] >= '0' && text_[i_] <= '9';
  }
  // Takes the next character when it is `c`.
  bool Take(char c) noexcept {
    if (AtEnd() || text_[i_] != c) return false;
    ++i_;
    return true;
  }
  // Takes the next character, a digit, and gives its value.
  unsigned TakeDigit() noexcept { return static_cast<unsigned>(text_[i_++] - '0'); }
  void SkipBlanks() noexcept {
    while (Take(' ')) continue;
  }
  // Takes an optional "+" or "-"; true for "-".
  bool TakeSign() noexcept { return !Take('+') && Take('-'); }

 private:
  std::string_view text_;
  std::size_t i_ = 0;
};

// Integer digits, then optionally the separator and fraction digits; at least one digit or
// the separator. Gives the number of fraction digits, or -1 when there is no mantissa.
long long ReadMantissa(TextReader& in, char separator, DecimalInteger& digits) noexcept {
  bool any = false;
  while (in.NextIsDigit()) {
    digits.Take(in.TakeDigit());
    any = true;
  }
  long long fractionDigits = 0;
  if (in.Take(separator)) {
    any = true;
    while (in.NextIsDigit()) {
      digits.Take(in.TakeDigit());
      ++fractionDigits;
    }
  }
  return any ? fractionDigits : -1;
}

// An optional exponent: "E" or "e", an optional sign, digits. Digits are taken only while the
// exponent is below 500, so it never exceeds 4999; missing digits mean 0.
int ReadExponent(TextReader& in) noexcept {
  if (!in.Take('e') && !in.Take('E')) return 0;
  const bool negative = in.TakeSign();
  int exponent = 0;
  while (in.NextIsDigit() && exponent < 500) {
    exponent = exponent * 10 + static_cast<int>(in.TakeDigit());
  }
  return negative ? -exponent : exponent;
}

// Reads the whole text into `parts`; false when it is not of the accepted form.
bool ReadNumberText(std::string_view text, char separator, NumberParts& parts) noexcept {
  TextReader in(text);
  in.SkipBlanks();
  parts.negative = in.TakeSign();
  const long long fractionDigits = ReadMantissa(in, separator, parts.digits);
  if (fractionDigits < 0) return false;
  const int exponent = ReadExponent(in);
  in.SkipBlanks();
  parts.scale = exponent - fractionDigits;
  return in.AtEnd();
}

// ---- NumberToText: the 15 significant digits and their decimal exponent, then the layout. ----

// 0.d1d2…dk × 10^exponent: `digits` holds d1…dk as an integer, `count` is k.
struct DecimalDigits {
  std::uint64_t digits;
  int count;
  int exponent;
};

// The magnitude rounded to 18 significant digits: scaled so that its integer part has 18
// digits (10^17 <= x < 10^18), then rounded to an integer, ties to even. The decimal exponent
// starts from an estimate of floor(log10 |v|), corrected when the scaled value falls outside
// that range.
DecimalDigits EighteenDigits(Extended magnitude) noexcept {
  int decimalExponent =
      static_cast<int>((static_cast<long long>(BinaryExponent(magnitude)) * 1292913986LL) >> 32);
  Extended scaled = ScaleByPowerOfTen(magnitude, 17 - decimalExponent);
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (scaled >= 1e18L) {
      ++decimalExponent;
    } else if (scaled < 1e17L) {
      --decimalExponent;
    } else {
      break;
    }
    scaled = ScaleByPowerOfTen(magnitude, 17 - decimalExponent);
  }
  DecimalDigits d{static_cast<std::uint64_t>(fpu::ToInt64(scaled).value), 18, decimalExponent + 1};
  if (d.digits >= 1000000000000000000ULL) {
    d.digits /= 10;
    ++d.exponent;
  }
  return d;
}

// Rounds 18 digits to 15 on the 16th digit alone (a carry to 10^15 leaves the single digit 1
// and raises the exponent), then drops the trailing zeros, in chunks.
DecimalDigits FifteenDigits(const DecimalDigits& d18) noexcept {
  DecimalDigits d{d18.digits / 1000, 15, d18.exponent};
  if ((d18.digits / 100) % 10 >= 5) ++d.digits;
  if (d.digits >= 1000000000000000ULL) {
    d.digits /= 10;
    ++d.exponent;
  }
  if (d.digits % 100000000 == 0) d.digits /= 100000000, d.count -= 8;
  if (d.digits % 10000 == 0) d.digits /= 10000, d.count -= 4;
  if (d.digits % 100 == 0) d.digits /= 100, d.count -= 2;
  if (d.digits % 10 == 0) d.digits /= 10, d.count -= 1;
  return d;
}

// Writes the `count` digits of `digits` into out[0..count), two at a time.
void WriteDigits(std::uint64_t digits, int count, char* out) noexcept {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int left = count;
  for (; left >= 2; left -= 2, digits /= 100) {
    const auto pair = static_cast<unsigned>(digits % 100);
    out[left - 2] = kPairs[2 * pair];
    out[left - 1] = kPairs[2 * pair + 1];
  }
  if (left == 1) out[0] = static_cast<char>('0' + digits);
}

// The layout of the k digits d[0..k) of 0.d1…dk × 10^E, appended at out[n]; gives the new n.
// Scientific when E > 15 or E < −3: d1, the separator and the other digits (if any), "E" and
// E − 1 with no "+", no leading zero and no minimum width.
int LayoutScientific(const char* d, int k, int E, char separator, char* out, int n) noexcept {
  out[n++] = d[0];
  if (k > 1) {
    out[n++] = separator;
    for (int j = 1; j < k; ++j) out[n++] = d[j];
  }
  out[n++] = 'E';
  int e = E - 1;
  if (e < 0) {
    out[n++] = '-';
    e = -e;
  }
  char exp[8];
  int m = 0;
  do {
    exp[m++] = static_cast<char>('0' + e % 10);
    e /= 10;
  } while (e != 0);
  while (m > 0) out[n++] = exp[--m];
  return n;
}

// Fixed, −3 <= E <= 15: below 1, "0", the separator, −E zeros and the digits; from 1 on, the
// first E digits (made up with zeros), then the separator and the rest, if any.
int LayoutFixed(const char* d, int k, int E, char separator, char* out, int n) noexcept {
  if (E <= 0) {
    out[n++] = '0';
    out[n++] = separator;
    for (int j = 0; j < -E; ++j) out[n++] = '0';
    for (int j = 0; j < k; ++j) out[n++] = d[j];
    return n;
  }
  for (int j = 0; j < E; ++j) out[n++] = j < k ? d[j] : '0';
  if (k > E) {
    out[n++] = separator;
    for (int j = E; j < k; ++j) out[n++] = d[j];
  }
  return n;
}

}  // namespace

char DecimalSeparator() noexcept {
  return g_decimalSeparator;
}

void SetDecimalSeparator(char separator) noexcept {
  g_decimalSeparator = separator;
}

void ReadDecimalSeparatorFromLocale() noexcept {
  char separator = '.';
  if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
    const char* point = nl_langinfo_l(RADIXCHAR, numeric);
    if (point != nullptr && point[0] != '\0' && point[1] == '\0') separator = point[0];
    freelocale(numeric);
  }
  g_decimalSeparator = separator;
}

Extended TextToNumber(std::string_view text, char separator) {
  NumberParts parts;
  if (!ReadNumberText(text, separator, parts)) {
    parts.digits.Abandon();
    throw EConvertError::InvalidFloat(text);
  }
  const Extended value = ScaleByPowerOfTen(parts.digits.Value(), parts.scale);
  // Overflow beyond the extended range (in the digits or the scaling) rejects the text;
  // underflow to a denormal or zero does not.
  if (fpu::EndFlags(value) & (fpu::kOverflow | fpu::kInvalid)) {
    throw EConvertError::InvalidFloat(text);
  }
  return parts.negative ? -value : value;
}

std::string NumberToText(Extended value, char separator) {
  if (value != value) return "NAN";
  const bool negative = value < 0;
  if (value == 0) return "0";
  if (value == static_cast<Extended>(__builtin_infl()) || value == -__builtin_infl()) {
    return negative ? "-INF" : "INF";
  }
  const DecimalDigits d = FifteenDigits(EighteenDigits(negative ? -value : value));
  char digits[15];
  WriteDigits(d.digits, d.count, digits);

  char out[32];
  int n = 0;
  if (negative) out[n++] = '-';
  n = (d.exponent > 15 || d.exponent < -3)
          ? LayoutScientific(digits, d.count, d.exponent, separator, out, n)
          : LayoutFixed(digits, d.count, d.exponent, separator, out, n);
  return std::string(out, static_cast<std::size_t>(n));
}

}  // namespace calc
