// SPDX-License-Identifier: GPL-2.0-or-later
#include "terrain.h"

#include <cmath>

#include "calculation.h"
#include "code_constants.h"
#include "extended.h"
#include "number_text.h"

namespace calc::code2012 {

namespace {

constexpr Extended kPeakKappa = kHillTopKappa.extended;
constexpr Extended kSlopeKappa = kSlopeTopKappa.extended;
constexpr Extended kReachOverHeight = kHillReach.extended;  // of 2.5H

// The limit replaces an input, so it is the double an input "0.3" becomes: a slope typed 0.3
// and any steeper one give the same ηB.
constexpr double kSteepestSlope = kSteepestHillSlope.value;

}  // namespace

HillFactor HillTopFactor(const Hill& hill, double z) {
  if (!(hill.height > 0.0) || !std::isfinite(hill.height)) {
    throw EHillOutOfRange("The height H of the hill or slope must be greater than 0 m");
  }
  if (!(hill.slope >= 0.0) || !std::isfinite(hill.slope)) {
    throw EHillOutOfRange("The windward slope tanα of the hill must be 0 or more");
  }
  if (!(z >= 0.0) || !std::isfinite(z)) {
    throw EHillOutOfRange("The height z above ground must be 0 m or more");
  }
  HillFactor r;
  const bool peak = hill.kind == HillKind::kPeak;
  r.kappa = peak ? 2.2 : 1.4;
  r.slopeLimited = hill.slope > kSteepestSlope;
  r.slopeUsed = r.slopeLimited ? kSteepestSlope : hill.slope;

  // 2.5H is exact in extended (a double times 2.5 needs at most 55 bits), but H is the double
  // nearest its decimal: 2.5 × 17.2 lies just below 43. The reach is compared as the decimal a
  // reader works it to (15 significant digits), so z = 43 is at the reach, not above it, and a
  // z at or above it is taken as the reach itself (ηB exactly 1).
  const Extended reach = kReachOverHeight * hill.height;
  const Extended reachAsDecimal = TextToNumber(NumberToText(reach, '.'), '.');
  r.heightLimited = static_cast<Extended>(z) > reachAsDecimal;
  const Extended fraction = static_cast<Extended>(z) >= reachAsDecimal ? 1.0L : z / reach;
  const Extended base =
      1.0L + ((peak ? kPeakKappa : kSlopeKappa) * r.slopeUsed) * (1.0L - fraction);
  StoreNumber(r.factor, base * base);
  return r;
}

}  // namespace calc::code2012
