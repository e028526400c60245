// SPDX-License-Identifier: GPL-2.0-or-later
// A calculation sheet: one calculation of the wind load per height, every value as a number and
// as its text, with the notes on limits and minimums. Every output is written from this model.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sheet/model/inputs.h"

namespace sheet {

struct Column;
struct ZoneSummary;

// One value of a row: the number and its text as NumberToText wrote it (or a label).
struct Quantity {
  std::string text;
  double number = std::numeric_limits<double>::quiet_NaN();  // NaN for a label
};

// Every value a row of either code can have; a code's columns say which it shows.
struct RowValues {
  Quantity z;            // the height as calculated, m
  Quantity zc;           // the height held inside [zmin, zG], m (2012)
  Quantity eta;          // η, the terrain factor of μz (2012)
  Quantity muz;          // μz
  Quantity muf;          // μf (2001)
  Quantity betagz;       // βgz used
  Quantity betagzRule;   // which rule gave βgz, a label (2012)
  Quantity mus;          // μs (2001)
  Quantity musl;         // μsl as given (2012)
  Quantity muslArea;     // μsl after the area reduction (2012)
  Quantity musi;         // μsi (2012)
  Quantity net;          // μsl − μsi (2012)
  Quantity w0;           // w0 as given, kN/m² (2001)
  Quantity w0Used;       // w0 after the minimum, kN/m² (2012)
  Quantity wkUnrounded;  // the load before rounding, kN/m²
  Quantity wk;           // the load rounded to 0.001 kN/m²
  Quantity wd;           // the design value γw·wk, kN/m² (2012)
  // Steps shown in the report's worked row, not columns (2012):
  Quantity betagzFactor;     // βgz by the gust factor formula
  Quantity betagzMinimum;    // the minimum 1 + 0.7/√μz
  Quantity muslAt25;         // μsl(25) = factor · μsl(1), when an area reduction applies
  Quantity reductionFactor;  // that factor
  Quantity lgArea;           // lg A, when 1 < A < 25 m²
  bool areaReduced = false;
  bool w0Raised = false;           // w0 below the least basic pressure
  bool curtainWallRaised = false;  // wk raised to the curtain-wall minimum
};

struct Row {
  RowValues values;                // a failed row has only z
  std::string error;               // the core's message, byte for byte; empty when calculated
  std::string errorCode;           // "zero-divide", "invalid-operation", "overflow",
                                   // "height-not-positive", "error"; empty when calculated
  std::vector<std::string> notes;  // notes on this row, in the user's language
  bool Failed() const { return !error.empty(); }
};

struct Sheet {
  Inputs inputs;
  Inputs2012 code2012;  // the numbers of the 2012 inputs as read, for the outputs that give them
  std::vector<const Column*> columns;  // the code's columns, in order
  std::vector<Row> rows;
  std::vector<std::string> notes;  // notes on the whole sheet, in the user's language
  // --zones: every zone of the building (sheet/model/zone_summary.h); `rows` is then empty.
  std::shared_ptr<const ZoneSummary> summary;
  bool AnyFailed() const;
};

// One row by the 2001 formulas; the row holds the texts the window would show.
Row CalculateRow(std::int32_t category, double w0, double shape, double z);
// What one row of the code in force is calculated for: a zone's coefficient in one case, for a
// panel (no area reduction) or a member of a tributary area.
struct ZoneCase {
  double external = 0.0;  // μsl before the area reduction
  calc::code2012::Surface surface = calc::code2012::Surface::kWall;
  std::optional<calc::code2012::Zone> zone;  // absent for a number given as such
  calc::code2012::LoadCase loadCase = calc::code2012::LoadCase::kSuction;
  bool hasArea = false;
  double area = 0.0;
  // A dominant opening's μsi rule for this case, resolved by the caller (the worse of the
  // opening's possible places); absent without an opening.
  std::optional<calc::code2012::InternalPressureRule> openingRule;
};
// The case of a single-zone sheet, from its inputs.
ZoneCase ZoneCaseOf(const SheetRequest& request);

// One row by the 2012 formulas.
Row CalculateRow2012(const SheetRequest& request, const ZoneCase& zoneCase, double z);

// A row's calculation in the parts that many rows share, for the zone summary (thousands of rows
// over a few heights and cases): what depends on the height alone and what depends on the case
// alone, each worked once with its texts. The row made from them is the very row
// CalculateRow2012 gives (which is made the same way), failures and notes included.
struct RowFailure {
  std::string message;  // the core's message
  std::string code;     // its stable code
};
// Steps 1–3 at one height, numbers only: a summary needs the numbers of every height, the texts
// only of the rows a reader asks for.
struct HeightSteps {
  double z = 0.0;
  std::optional<RowFailure> failure;               // of the hill's factor or of steps 1–3
  calc::code2012::Result steps;                    // steps 1–3
  double eta = 1.0;                                // η taken (the hill's or the terrain's)
  std::optional<calc::code2012::HillFactor> hill;  // with a hill
};
// The same with their texts.
struct RowAtHeight : HeightSteps {
  RowValues values;                // z, zc, η, μz, βgz and its rule and parts
  std::vector<std::string> notes;  // the hill's, zmin's, zG's and the gust minimum's
};
struct RowOfCase {
  std::optional<RowFailure> internalFailure;  // of μsi, raised before any step of the height
  std::optional<RowFailure> failure;          // of steps 4–5, raised after those of the height
  calc::code2012::Inputs inputs;              // all but the height and η
  calc::code2012::Result steps;               // steps 4–5
  RowValues values;                           // μsl, μsl(A), μsi, net and the reduction's steps
  Quantity w0Used;                            // w0 after the minimum
};
RowAtHeight RowAtHeightOf(const SheetRequest& request, double z);
HeightSteps HeightStepsOf(const SheetRequest& request, double z);
// The steps with their texts.
RowAtHeight RowAtHeightOf(const SheetRequest& request, const HeightSteps& height);
RowOfCase RowOfCaseOf(const SheetRequest& request, const ZoneCase& zoneCase);
// Steps 6–7 and the design value of a row whose height and case were worked without failure:
// the load as the row has it, or the failure the row shows. Without `designValue`, steps 6–7
// alone (wd, calc::code2012::DesignLoad of wk, may still fail).
struct RowLoad {
  calc::code2012::Result steps;  // all seven steps
  calc::code2012::DesignValue wd;
  std::optional<RowFailure> failure;
};
RowLoad LoadOf(const SheetRequest& request, const RowOfCase& zoneCase, const HeightSteps& height,
               bool designValue = true);
Row CalculateRow2012(const SheetRequest& request, const RowOfCase& zoneCase,
                     const RowAtHeight& height);
// The texts of numbers already written, for rows that repeat them (loads in thousandths): each
// as calc::NumberToText writes it under the decimal separator in use.
class NumberTexts {
 public:
  const std::string& Of(double value);

 private:
  std::unordered_map<std::uint64_t, std::string> texts_;  // by the number's bits
};
// The same row written over `row`, whatever it held, using its texts' storage again; wk and wd
// written through `texts` when given.
void CalculateRow2012(const SheetRequest& request, const RowOfCase& zoneCase,
                      const RowAtHeight& height, Row& row, NumberTexts* texts = nullptr);

Sheet CalculateSheet(const SheetRequest& request);
// The same sheet, its zone summary written over `recycled` when nothing else holds that (the
// summary of the sheet it replaces): a tall building's thousands of rows then take no new memory.
Sheet CalculateSheet(const SheetRequest& request, std::shared_ptr<const ZoneSummary> recycled);

// The note of a row whose βgz is the minimum of GB 55001-2021 over the gust factor formula.
std::string GustMinimumNote(double minimum, double factor);

}  // namespace sheet
