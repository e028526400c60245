// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/text/placeholders.h"

namespace sheet {

std::string Fill(std::string_view pattern, std::initializer_list<Placeholder> values) {
  std::string out;
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('{', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = pattern.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    out.append(pattern.substr(at, open - at));
    const Placeholder* match = nullptr;
    for (const Placeholder& p : values) {
      if (p.first == name) match = &p;
    }
    if (match != nullptr) {
      out += match->second;
    } else {
      out.append(pattern.substr(open, close - open + 1));
    }
    at = close + 1;
  }
  out.append(pattern.substr(at));
  return out;
}

}  // namespace sheet
