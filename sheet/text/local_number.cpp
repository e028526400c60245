// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/text/local_number.h"

namespace sheet {

std::string LocalNumber(std::string_view decimal, char separator) {
  std::string text(decimal);
  for (char& ch : text) {
    if (ch == '.') ch = separator;
  }
  return text;
}

}  // namespace sheet
