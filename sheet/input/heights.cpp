// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/input/heights.h"

#include <cfloat>
#include <cmath>

#include "calc/calculation.h"
#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/number_text.h"
#include "sheet/input/number_argument.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"

namespace sheet {

namespace {

// Every message of a height list is about this option.
const std::string kHeightOption = "--height";

std::string ExpectedRange() {
  return _("a range START:STOP:STEP with START <= STOP and STEP > 0, such as 10:100:10");
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find_first_of(separators, begin);
    parts.push_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

void CheckRoom(std::size_t have, calc::Extended more) {
  if (static_cast<calc::Extended>(have) + more > static_cast<calc::Extended>(kMaxRows)) {
    throw ArgumentError::OfValue(
        kHeightOption, Fill(_("the heights give more than {max} rows; a sheet has at most {max}"),
                            {{"max", std::to_string(kMaxRows)}}));
  }
}

// Every height of a range is the number that its printed text stands for: start + i·step is
// formed in extended precision, written with the number text rule and read back. So a row's z
// column, typed into the window, gives that very row, and 0:1:0.1 gives 0.3, not
// 0.30000000000000004. Only at the very top of the double range, where the 15-digit text lies
// beyond the largest double, the height is the sum itself rounded to a double.
double RangeHeight(calc::Extended start, calc::Extended step, long long i, std::string_view item) {
  const calc::Extended sum = start + static_cast<calc::Extended>(i) * step;
  double z = 0.0;
  try {
    calc::StoreNumber(z, calc::TextToNumber(calc::NumberToText(sum)));
  } catch (const calc::EOverflow&) {
    try {
      calc::StoreNumber(z, sum);
    } catch (const calc::EOverflow&) {
      throw ArgumentError::OfValue(kHeightOption,
                                   Fill(_("the range {range} goes beyond the range of a double"),
                                        {{"range", Quoted(item)}}));
    }
  }
  return z;
}

void AppendRange(std::string_view item, std::vector<double>& heights) {
  const std::vector<std::string_view> parts = Split(item, ":");
  if (parts.size() != 3) {
    throw ArgumentError::OfValue(kHeightOption,
                                 Fill(_("{item} is not a range; expected {expected}"),
                                      {{"item", Quoted(item)}, {"expected", ExpectedRange()}}));
  }
  auto bound = [&](std::string_view text, const char* pattern) {
    return ParseNumberPart(text, kHeightOption, Fill(pattern, {{"range", Quoted(item)}}),
                           ExpectedRange());
  };
  const double start = bound(parts[0], _("START of the range {range}"));
  const double stop = bound(parts[1], _("STOP of the range {range}"));
  const double step = bound(parts[2], _("STEP of the range {range}"));
  if (step == 0.0) {
    throw ArgumentError::OfValue(
        kHeightOption,
        Fill(_("the step of the range {range} is zero; expected a step greater than 0"),
             {{"range", Quoted(item)}}));
  }
  if (step < 0.0) {
    throw ArgumentError::OfValue(kHeightOption,
                                 Fill(_("the step of the range {range} is negative; expected a "
                                        "step greater than 0"),
                                      {{"range", Quoted(item)}}));
  }
  if (start > stop) {
    throw ArgumentError::OfValue(kHeightOption,
                                 Fill(_("the range {range} is reversed: START {start} lies above "
                                        "STOP {stop}; expected START <= STOP"),
                                      {{"range", Quoted(item)},
                                       {"start", calc::NumberToText(start)},
                                       {"stop", calc::NumberToText(stop)}}));
  }

  // The number of steps up to STOP. The three bounds are doubles nearest to decimals, so the
  // quotient may miss a whole number by a few units of the last place of the inputs: STOP
  // counts as reached within that imprecision (0:1:0.1 has 11 rows, 0:0.3:0.1 has 4), and
  // never more than a millionth of a step before it.
  const calc::Extended lo = start;
  const calc::Extended hi = stop;
  const calc::Extended quotient = (hi - lo) / step;
  const calc::Extended slack =
      std::fmin(16.0L * DBL_EPSILON * ((std::fabs(lo) + std::fabs(hi)) / step), 1e-6L);
  const calc::Extended steps = std::floor(quotient + slack);
  if (steps + 1.0L > static_cast<calc::Extended>(kMaxRows)) {
    throw ArgumentError::OfValue(
        kHeightOption, Fill(_("the range {range} gives {rows} rows; a sheet has at most {max}"),
                            {{"range", Quoted(item)},
                             {"rows", calc::NumberToText(steps + 1.0L)},
                             {"max", std::to_string(kMaxRows)}}));
  }
  CheckRoom(heights.size(), steps + 1.0L);
  const long long last = static_cast<long long>(steps);
  for (long long i = 0; i <= last; ++i) heights.push_back(RangeHeight(lo, step, i, item));
}

}  // namespace

std::string HeightListSeparators() {
  return calc::DecimalSeparator() == ',' ? ";" : ",;";
}

std::string ExpectedHeights() {
  const std::string list(1, HeightListSeparators().front());
  return Fill(_("a height in m such as 50, a list such as 10{list}20{list}30 or a range "
                "START:STOP:STEP such as 10:100:10"),
              {{"list", list}});
}

void AppendHeights(std::string_view text, std::vector<double>& heights) {
  const std::string expected = ExpectedHeights();
  if (text.empty()) {
    throw ArgumentError(Fill(_("--height is empty; expected {expected}"), {{"expected", expected}}),
                        kHeightOption);
  }
  const std::vector<std::string_view> items = Split(text, HeightListSeparators());
  for (std::string_view item : items) {
    if (item.empty()) {
      throw ArgumentError::OfValue(kHeightOption,
                                   Fill(_("the list {list} has an empty item; expected {expected}"),
                                        {{"list", Quoted(text)}, {"expected", expected}}));
    }
    if (item.find(':') != std::string_view::npos) {
      AppendRange(item, heights);
    } else {
      CheckRoom(heights.size(), 1.0L);
      heights.push_back(ParseNumber(item, "--height", expected));
    }
  }
}

}  // namespace sheet
