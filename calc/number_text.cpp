// SPDX-License-Identifier: GPL-2.0-or-later
#include "number_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "errors.h"
#include "fpu.h"

namespace calc {

namespace {

#include "pow10_table.inc"

char g_decimalSeparator = '.';

constexpr int kNoScale = 5120;  // scales of this magnitude or more leave the extended range

// v · 10^n (n > 0) or v / 10^−n (n < 0), each factor the extended value nearest to its power
// of ten and each step rounded: 10^(|n| mod 32), then 10^(32·((|n| div 32) mod 16)), then
// 10^(512·(|n| div 512)). A scale of −5120 or less gives 0; +5120 or more gives infinity.
Extended Scale(Extended v, long long n) noexcept {
  if (n == 0) return v;
  const bool down = n < 0;
  unsigned long long m =
      down ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  if (m >= kNoScale) {
    return down ? 0.0L * v : v * kPow10Large[9] * kPow10Large[9];
  }
  const Extended f1 = kPow10Small[m & 31];
  v = down ? v / f1 : v * f1;
  m >>= 5;
  if (m & 15) {
    const Extended f2 = kPow10Mid[m & 15];
    v = down ? v / f2 : v * f2;
  }
  m >>= 4;
  if (m) {
    const Extended f3 = kPow10Large[m];
    v = down ? v / f3 : v * f3;
  }
  return v;
}

bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// floor(log2 |v|) for a finite non-zero extended value, read from its bits.
int BinaryExponent(Extended v) noexcept {
  unsigned char bytes[10];
  std::memcpy(bytes, &v, sizeof bytes);
  std::uint64_t mantissa;
  std::memcpy(&mantissa, bytes, 8);
  const int field = ((bytes[9] & 0x7F) << 8) | bytes[8];
  if (mantissa == 0) return field - 16383;  // not produced by arithmetic; any estimate will do
  const int top = 63 - __builtin_clzll(mantissa);
  return (field == 0 ? 1 : field) - 16383 - 63 + top;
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
  const std::size_t end = text.size();
  std::size_t i = 0;

  while (i < end && text[i] == ' ') ++i;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // The digits before and after the separator form one decimal integer. The first 19 are
  // gathered exactly in 64 bits (where extended arithmetic is exact too); any further digit is
  // taken in extended precision: multiply by 10, add the digit, each step rounded.
  std::uint64_t exact = 0;
  int exactDigits = 0;
  Extended wide = 0.0L;
  bool isWide = false;
  long long fractionDigits = 0;
  bool anyMantissa = false;
  auto takeDigit = [&](char c) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (!isWide && exactDigits < 19) {
      exact = exact * 10 + digit;
      ++exactDigits;
      return;
    }
    if (!isWide) {
      wide = fpu::BeginFlags(static_cast<Extended>(exact));
      isWide = true;
    }
    wide = wide * 10.0L;
    wide = wide + static_cast<Extended>(digit);
  };

  while (i < end && IsDigit(text[i])) {
    takeDigit(text[i++]);
    anyMantissa = true;
  }
  if (i < end && text[i] == separator) {
    ++i;
    anyMantissa = true;
    while (i < end && IsDigit(text[i])) {
      takeDigit(text[i++]);
      ++fractionDigits;
    }
  }
  if (!anyMantissa) throw EConvertError::InvalidFloat(text);

  // Exponent digits are taken only while the exponent is below 500, so it never exceeds 4999.
  int exponent = 0;
  bool exponentNegative = false;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    while (i < end && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
  }

  while (i < end && text[i] == ' ') ++i;
  if (i != end) {
    if (isWide) fpu::EndFlags(wide);  // leave no overflow of the abandoned digits pending
    throw EConvertError::InvalidFloat(text);
  }

  const long long scale = (exponentNegative ? -exponent : exponent) - fractionDigits;
  Extended value = isWide ? wide : fpu::BeginFlags(static_cast<Extended>(exact));
  value = (scale <= -kNoScale) ? 0.0L * value : Scale(value, scale);
  // Overflow beyond the extended range (in the digits or the scaling) rejects the text;
  // underflow to a denormal or zero does not.
  if (fpu::EndFlags(value) & (fpu::kOverflow | fpu::kInvalid)) {
    throw EConvertError::InvalidFloat(text);
  }
  return negative ? -value : value;
}

std::string NumberToText(Extended value, char separator) {
  if (value != value) return "NAN";
  const bool negative = value < 0;
  if (value == 0) return "0";
  if (value == static_cast<Extended>(__builtin_infl()) || value == -__builtin_infl()) {
    return negative ? "-INF" : "INF";
  }
  const Extended magnitude = negative ? -value : value;

  // Round to 18 significant digits: scale so that the integer part has 18 digits (10^17 <= x <
  // 10^18), then round to an integer, ties to even. decimalExponent is the first estimate of
  // floor(log10 |v|), corrected when the scaled value falls outside that range.
  int decimalExponent =
      static_cast<int>((static_cast<long long>(BinaryExponent(magnitude)) * 1292913986LL) >> 32);
  Extended scaled = Scale(magnitude, 17 - decimalExponent);
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (scaled >= 1e18L) {
      ++decimalExponent;
    } else if (scaled < 1e17L) {
      --decimalExponent;
    } else {
      break;
    }
    scaled = Scale(magnitude, 17 - decimalExponent);
  }
  std::uint64_t digits18 = static_cast<std::uint64_t>(fpu::ToInt64(scaled).value);
  // E: the value is 0.d1d2… × 10^E.
  int E = decimalExponent + 1;
  if (digits18 >= 1000000000000000000ULL) {
    digits18 /= 10;
    ++E;
  }

  // Round to 15 digits on the 16th digit alone.
  std::uint64_t digits15 = digits18 / 1000;
  if ((digits18 / 100) % 10 >= 5) ++digits15;
  if (digits15 >= 1000000000000000ULL) {
    digits15 /= 10;
    ++E;
  }

  // Trailing zeros go first, in chunks; then the k digits left, two at a time.
  int k = 15;
  if (digits15 % 100000000 == 0) digits15 /= 100000000, k -= 8;
  if (digits15 % 10000 == 0) digits15 /= 10000, k -= 4;
  if (digits15 % 100 == 0) digits15 /= 100, k -= 2;
  if (digits15 % 10 == 0) digits15 /= 10, k -= 1;
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char d[15];
  int left = k;
  for (; left >= 2; left -= 2, digits15 /= 100) {
    const auto pair = static_cast<unsigned>(digits15 % 100);
    d[left - 2] = kPairs[2 * pair];
    d[left - 1] = kPairs[2 * pair + 1];
  }
  if (left == 1) d[0] = static_cast<char>('0' + digits15);

  const char sep = separator;
  char out[32];
  int n = 0;
  if (negative) out[n++] = '-';
  if (E > 15 || E < -3) {
    out[n++] = d[0];
    if (k > 1) {
      out[n++] = sep;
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
  } else if (E <= 0) {
    out[n++] = '0';
    out[n++] = sep;
    for (int j = 0; j < -E; ++j) out[n++] = '0';
    for (int j = 0; j < k; ++j) out[n++] = d[j];
  } else {
    for (int j = 0; j < E; ++j) out[n++] = j < k ? d[j] : '0';
    if (k > E) {
      out[n++] = sep;
      for (int j = E; j < k; ++j) out[n++] = d[j];
    }
  }
  return std::string(out, static_cast<std::size_t>(n));
}

}  // namespace calc
