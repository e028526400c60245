// SPDX-License-Identifier: GPL-2.0-or-later
// The clauses of the codes that the program's rules and constants come from, each with the code
// it belongs to and the way that code cites it. The outputs write a reference from these fields
// in the user's language (sheet/text/clause_text.h); the wording is changed there and nowhere
// else, the clauses here.
#pragma once

#include <array>
#include <cstddef>

namespace calc {

enum class Clause {
  // GB 50009-2001 (2006 edition): the envelope formulas of the window.
  k2001HeightVariation,  // Table 7.2.1: μz by ground roughness category, its formula
  k2001Gust,             // Table 7.5.1: βgz = K·(1 + 2μf) with the fluctuation coefficient μf
  // GB 50009-2012.
  kCharacteristicLoad,  // formula (8.1.1-2): wk of an envelope element
  kBasicPressure,       // 8.1.2: w0, not less than 0.3 kN/m²
  kHeightVariation,     // Table 8.2.1 and its formula: μz, α, zG and zmin by category
  kTerrainCorrection,   // 8.2.2: η of hills and slopes
  kLocalShape,          // Table 8.3.3: the local shape coefficients μsl
  kProjections,         // 8.3.3 item 2: eaves, canopies, sun shades and other projections
  kAreaReduction,       // 8.3.4: μsl reduced by tributary area
  kInternalPressure,    // 8.3.5: μsi
  kDominantOpening,     // 8.3.5 item 2: μsi of a building with a dominant opening in one wall
  kGustFactor,          // Table 8.6.1 and its formula: βgz of envelope elements, with g and I10
  // GB 55001-2021.
  kGeneralBasicPressure,  // 4.6.2: w0 not less than 0.30 kN/m²
  kGeneralGustMinimum,    // 4.6.5 item 2: βgz not less than 1 + 0.7/√μz
  kGeneralPartialFactor,  // 3.1.13: γ of a variable action, 1.5
  // GB 50068-2018.
  kPartialFactor,  // 8.2.9: γ of a variable action where unfavourable, 1.5
  // JGJ 102-2003.
  kCurtainWallMinimum,  // 5.3.2: wk of a curtain wall not less than 1.0 kN/m²
};
inline constexpr std::size_t kClauseCount = 17;

// How a code cites what a rule comes from.
enum class ReferenceKind {
  kClause,        // a clause: "8.1.2"
  kClauseItem,    // an item of a clause: "4.6.5", item 2
  kFormula,       // a numbered formula: "8.1.1-2"
  kTable,         // a table: "8.3.3"
  kTableFormula,  // a table whose values the commentary on its clause gives as a formula
};

struct ClauseReference {
  Clause clause;
  const char* code;  // the code's number and year: "GB 50009-2012"
  ReferenceKind kind;
  const char* number;  // the clause's, formula's or table's number: "4.6.5", "8.1.1-2"
  int item;            // the item of a kClauseItem, else 0
};

// Every clause, in the order of Clause.
const std::array<ClauseReference, kClauseCount>& ClauseReferences() noexcept;
const ClauseReference& ReferenceOf(Clause clause) noexcept;

}  // namespace calc
