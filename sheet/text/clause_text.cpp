// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/text/clause_text.h"

#include <string>

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet {

namespace {

// The translations write the codes' own notation: no blanks inside "第4.6.5条第2款".
std::string Cited(const calc::ClauseReference& r, calc::ReferenceKind kind) {
  using K = calc::ReferenceKind;
  const char* pattern = "";
  switch (kind) {
    case K::kClause:
      pattern = _("clause {number}");
      break;
    case K::kClauseItem:
      pattern = _("clause {number} item {item}");
      break;
    case K::kFormula:
      pattern = _("formula ({number})");
      break;
    case K::kTable:
      pattern = _("Table {number}");
      break;
    case K::kTableFormula:
      // Translators: a table of values whose formula the commentary on the clause of the same
      // number gives; the program computes with the formula.
      pattern = _("Table {number} (its formula, commentary on {number})");
      break;
  }
  return Fill(pattern, {{"number", r.number}, {"item", std::to_string(r.item)}});
}

}  // namespace

std::string ClauseText(calc::Clause clause) {
  const calc::ClauseReference& r = calc::ReferenceOf(clause);
  return Cited(r, r.kind);
}

std::string ReferenceText(calc::Clause clause) {
  // Translators: a code's number and year, then a clause of it: "GB 50009-2012 clause 8.1.2".
  return Fill(_("{code} {clause}"),
              {{"code", calc::ReferenceOf(clause).code}, {"clause", ClauseText(clause)}});
}

std::string TableText(calc::Clause clause) {
  return Cited(calc::ReferenceOf(clause), calc::ReferenceKind::kTable);
}

}  // namespace sheet
