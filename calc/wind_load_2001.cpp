// SPDX-License-Identifier: GPL-2.0-or-later
#include "wind_load_2001.h"

#include "code_constants.h"
#include "fpu.h"

namespace calc {

double RoundLoadToThousandths(double load) {
  // load·1000 is exact in extended; the integer rounding is ties to even and fails as an
  // invalid operation beyond the 64-bit integer range.
  const std::int64_t n = fpu::Checked(fpu::ToInt64(static_cast<Extended>(load) * 1000.0L));
  return fpu::Stored(static_cast<Extended>(n) / 1000.0L);
}

}  // namespace calc

namespace calc::code2001 {

namespace {

// (z/10)^exponent, from z/10 and its logarithm (ln 2 · log2) made afresh at each call.
Extended OfTenthHeight(double z, Extended exponent) {
  return fpu::Power(static_cast<Extended>(z) / 10.0L, exponent);
}

}  // namespace

Attempt TryCalculateWindLoad2001(const Inputs& in) noexcept {
  const CategoryCodeConstants& k = CodeConstantsFor(in.category);
  Attempt attempt;
  Result& r = attempt.values;
  try {
    r.heightCoefficient = fpu::Stored(k.c.extended * OfTenthHeight(in.height, k.a.extended));
    attempt.completedSteps = 1;
    r.fluctuationCoefficient = fpu::Stored(k.d.extended * OfTenthHeight(in.height, k.b.extended));
    attempt.completedSteps = 2;
    r.gustCoefficient =
        fpu::Stored((2.0L * static_cast<Extended>(r.fluctuationCoefficient) + 1.0L) * k.k.extended);
    attempt.completedSteps = 3;
    r.unroundedWindLoad = fpu::Stored(
        ((static_cast<Extended>(r.gustCoefficient) * r.heightCoefficient) * in.shapeCoefficient) *
        in.basicPressure);
    attempt.completedSteps = 4;
    r.windLoad = RoundLoadToThousandths(r.unroundedWindLoad);
    attempt.completedSteps = kSteps;
  } catch (...) {
    attempt.error = std::current_exception();
  }
  return attempt;
}

Result CalculateWindLoad2001(const Inputs& in) {
  const Attempt attempt = TryCalculateWindLoad2001(in);
  if (attempt.error) std::rethrow_exception(attempt.error);
  return attempt.values;
}

}  // namespace calc::code2001
