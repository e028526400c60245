// SPDX-License-Identifier: GPL-2.0-or-later
// The clauses of the codes that the program's rules and constants come from, each with its
// reference as the outputs print it. The wording of a reference is changed here and nowhere else.
#pragma once

#include <array>
#include <cstddef>

namespace calc {

enum class Clause {
  // GB 50009-2001 (2006 edition): the envelope formulas of the window.
  k2001HeightVariation,  // 7.2.1: μz by ground roughness category
  k2001Gust,             // 7.5.1: βgz = K·(1 + 2μf) with the fluctuation coefficient μf
  // GB 50009-2012.
  kCharacteristicLoad,  // 8.1.1-2: wk of an envelope element
  kBasicPressure,       // 8.1.2: w0, not less than 0.3 kN/m²
  kHeightVariation,     // 8.2.1: μz, α, zG and zmin by category
  kTerrainCorrection,   // 8.2.2: η of hills and slopes
  kLocalShape,          // 8.3.3: Table 8.3.3, the local shape coefficients μsl
  kProjections,         // 8.3.3-2: eaves, canopies, sun shades and other projections
  kAreaReduction,       // 8.3.4: μsl reduced by tributary area
  kInternalPressure,    // 8.3.5: μsi
  kGustFactor,          // 8.6.1: βgz of envelope elements, with g and I10
  // GB 55001-2021.
  kGeneralBasicPressure,  // 4.6.2: w0 not less than 0.30 kN/m²
  kGeneralGustMinimum,    // 4.6.5-2: βgz not less than 1 + 0.7/√μz
  kGeneralPartialFactor,  // 3.1.13: γ of a variable action, 1.5
  // GB 50068-2018.
  kPartialFactor,  // 8.2.9: γ of a variable action where unfavourable, 1.5
  // JGJ 102-2003.
  kCurtainWallMinimum,  // 5.3.2: wk of a curtain wall not less than 1.0 kN/m²
};
inline constexpr std::size_t kClauseCount = 16;

struct ClauseReference {
  Clause clause;
  // The clause alone, as a text about its own code prints it: "8.6.1" in "Gust factor (8.6.1)".
  // Not translated: the text around it carries the wording.
  const char* number;
  // The code and the clause, in English, marked for translation: "GB 50009-2012 8.6.1".
  // Translate it with the catalogue where it is shown.
  const char* reference;
};

// Every clause, in the order of Clause.
const std::array<ClauseReference, kClauseCount>& ClauseReferences() noexcept;
const ClauseReference& ReferenceOf(Clause clause) noexcept;

}  // namespace calc
