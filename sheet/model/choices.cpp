// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/choices.h"

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet {

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string WordList(const std::vector<std::string>& words) {
  if (words.empty()) return std::string();
  std::string list = words.front();
  for (std::size_t i = 1; i + 1 < words.size(); ++i) {
    // Translators: the items of a list before its last, such as "flat, gable".
    list = Fill(_("{list}, {item}"), {{"list", list}, {"item", words[i]}});
  }
  if (words.size() == 1) return list;
  // Translators: the last item of a list, such as "flat, gable or mono".
  return Fill(_("{list} or {last}"), {{"list", list}, {"last", words.back()}});
}

}  // namespace sheet
