// SPDX-License-Identifier: GPL-2.0-or-later
// The terrain factor η on μz at the top of a hill or slope, GB 50009-2012 8.2.2:
//   ηB = [1 + κ·tanα·(1 − z/(2.5H))]²,
// κ = 2.2 at a hill top, 1.4 at the top of a slope (escarpment); tanα, the windward slope,
// taken as 0.3 when larger; z, the height above the building's ground, taken as 2.5H when
// larger; H the full height of the hill or slope. Other places keep a given η.
#pragma once

#include "errors.h"

namespace calc::code2012 {

enum class HillKind {
  kPeak,   // top of a hill: κ = 2.2
  kSlope,  // top of a slope: κ = 1.4
};

struct Hill {
  HillKind kind = HillKind::kPeak;
  double height = 0.0;  // H, m, > 0
  double slope = 0.0;   // tanα of the windward slope, ≥ 0
};

struct HillFactor {
  double factor = 1.0;         // ηB
  double kappa = 0.0;          // κ, as shown
  double slopeUsed = 0.0;      // tanα after the limit
  bool slopeLimited = false;   // tanα above 0.3, taken as 0.3
  bool heightLimited = false;  // z above 2.5H, taken as 2.5H (then ηB = 1)
};

// A hill height that is not > 0, a slope below 0, a point below ground, or any of them not a
// finite number.
class EHillOutOfRange : public Exception {
 public:
  using Exception::Exception;
};

// ηB at height z (m, ≥ 0) above the building's ground at the top of `hill`, computed in
// extended precision and stored once. Raises EHillOutOfRange.
HillFactor HillTopFactor(const Hill& hill, double z);

}  // namespace calc::code2012
