// SPDX-License-Identifier: GPL-2.0-or-later
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

void Fail(const char* property, const std::string& details) {
  std::fprintf(stderr, "\n*** property broken: %s\n%s\n\n", property, details.c_str());
  std::abort();
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out + "\" (" + std::to_string(text.size()) + " bytes)";
}

std::string Hex(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", value);
  return buffer;
}

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

std::uint16_t X87Status() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  return status;
}

std::uint16_t X87Control() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

}  // namespace fuzz
