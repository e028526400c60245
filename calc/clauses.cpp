// SPDX-License-Identifier: GPL-2.0-or-later
#include "clauses.h"

namespace calc {

namespace {

constexpr const char kLoadCode2001[] = "GB 50009-2001";
constexpr const char kLoadCode2012[] = "GB 50009-2012";
constexpr const char kGeneralCode[] = "GB 55001-2021";
constexpr const char kReliabilityStandard[] = "GB 50068-2018";
constexpr const char kCurtainWallCode[] = "JGJ 102-2003";

using K = ReferenceKind;
constexpr std::array<ClauseReference, kClauseCount> kReferences{{
    {Clause::k2001HeightVariation, kLoadCode2001, K::kTableFormula, "7.2.1", 0},
    {Clause::k2001Gust, kLoadCode2001, K::kTableFormula, "7.5.1", 0},
    {Clause::kCharacteristicLoad, kLoadCode2012, K::kFormula, "8.1.1-2", 0},
    {Clause::kBasicPressure, kLoadCode2012, K::kClause, "8.1.2", 0},
    {Clause::kHeightVariation, kLoadCode2012, K::kTableFormula, "8.2.1", 0},
    {Clause::kTerrainCorrection, kLoadCode2012, K::kClause, "8.2.2", 0},
    {Clause::kLocalShape, kLoadCode2012, K::kTable, "8.3.3", 0},
    {Clause::kProjections, kLoadCode2012, K::kClauseItem, "8.3.3", 2},
    {Clause::kAreaReduction, kLoadCode2012, K::kClause, "8.3.4", 0},
    {Clause::kInternalPressure, kLoadCode2012, K::kClause, "8.3.5", 0},
    {Clause::kDominantOpening, kLoadCode2012, K::kClauseItem, "8.3.5", 2},
    {Clause::kGustFactor, kLoadCode2012, K::kTableFormula, "8.6.1", 0},
    {Clause::kGeneralBasicPressure, kGeneralCode, K::kClause, "4.6.2", 0},
    {Clause::kGeneralGustMinimum, kGeneralCode, K::kClauseItem, "4.6.5", 2},
    {Clause::kGeneralPartialFactor, kGeneralCode, K::kClause, "3.1.13", 0},
    {Clause::kPartialFactor, kReliabilityStandard, K::kClause, "8.2.9", 0},
    {Clause::kCurtainWallMinimum, kCurtainWallCode, K::kClause, "5.3.2", 0},
}};

constexpr bool InClauseOrder() {
  for (std::size_t i = 0; i < kReferences.size(); ++i) {
    if (static_cast<std::size_t>(kReferences[i].clause) != i) return false;
  }
  return true;
}
static_assert(InClauseOrder(), "ReferenceOf indexes the table by Clause: keep the enum's order");

// An item belongs to a reference of that kind and to no other.
constexpr bool ItemsOnlyWithItemKind() {
  for (const ClauseReference& r : kReferences) {
    if ((r.kind == ReferenceKind::kClauseItem) != (r.item > 0)) return false;
  }
  return true;
}
static_assert(ItemsOnlyWithItemKind(), "a kClauseItem needs its item, and only it has one");

}  // namespace

const std::array<ClauseReference, kClauseCount>& ClauseReferences() noexcept {
  return kReferences;
}

const ClauseReference& ReferenceOf(Clause clause) noexcept {
  return kReferences[static_cast<std::size_t>(clause)];
}

}  // namespace calc
