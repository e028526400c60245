// SPDX-License-Identifier: GPL-2.0-or-later
#include "clauses.h"

#include "translatable.h"

namespace calc {

namespace {

constexpr std::array<ClauseReference, kClauseCount> kReferences{{
    {Clause::k2001HeightVariation, "7.2.1", N_("GB 50009-2001 7.2.1")},
    {Clause::k2001Gust, "7.5.1", N_("GB 50009-2001 7.5.1")},
    {Clause::kCharacteristicLoad, "8.1.1-2", N_("GB 50009-2012 8.1.1-2")},
    {Clause::kBasicPressure, "8.1.2", N_("GB 50009-2012 8.1.2")},
    {Clause::kHeightVariation, "8.2.1", N_("GB 50009-2012 8.2.1")},
    {Clause::kTerrainCorrection, "8.2.2", N_("GB 50009-2012 8.2.2")},
    {Clause::kLocalShape, "8.3.3", N_("GB 50009-2012 8.3.3")},
    {Clause::kProjections, "8.3.3-2", N_("GB 50009-2012 8.3.3-2")},
    {Clause::kAreaReduction, "8.3.4", N_("GB 50009-2012 8.3.4")},
    {Clause::kInternalPressure, "8.3.5", N_("GB 50009-2012 8.3.5")},
    {Clause::kGustFactor, "8.6.1", N_("GB 50009-2012 8.6.1")},
    {Clause::kGeneralBasicPressure, "4.6.2", N_("GB 55001-2021 4.6.2")},
    {Clause::kGeneralGustMinimum, "4.6.5-2", N_("GB 55001-2021 4.6.5-2")},
    {Clause::kGeneralPartialFactor, "3.1.13", N_("GB 55001-2021 3.1.13")},
    {Clause::kPartialFactor, "8.2.9", N_("GB 50068-2018 8.2.9")},
    {Clause::kCurtainWallMinimum, "5.3.2", N_("JGJ 102-2003 5.3.2")},
}};

constexpr bool InClauseOrder() {
  for (std::size_t i = 0; i < kReferences.size(); ++i) {
    if (static_cast<std::size_t>(kReferences[i].clause) != i) return false;
  }
  return true;
}
static_assert(InClauseOrder(), "ReferenceOf indexes the table by Clause: keep the enum's order");

}  // namespace

const std::array<ClauseReference, kClauseCount>& ClauseReferences() noexcept {
  return kReferences;
}

const ClauseReference& ReferenceOf(Clause clause) noexcept {
  return kReferences[static_cast<std::size_t>(clause)];
}

}  // namespace calc
