// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/sheet.h"

#include <cmath>
#include <limits>

#include "calc/calculation.h"
#include "calc/calculation_texts.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "calc/wind_load_2012.h"
#include "sheet/i18n.h"
#include "sheet/placeholders.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

constexpr double kText = std::numeric_limits<double>::quiet_NaN();

Cell NumberCell(double value) {
  return {calc::NumberToText(value), value};
}

std::string Number(double value) {
  return calc::NumberToText(value);
}

std::string Letter(std::int32_t category) {
  return std::string(1, CategoryLetter(category));
}

// The stable code of a failure, for programs that read the sheet.
std::string ErrorCode(const calc::Exception& e) {
  if (dynamic_cast<const c12::ENonPositiveHeight*>(&e) != nullptr) return "height-not-positive";
  if (dynamic_cast<const calc::EZeroDivide*>(&e) != nullptr) return "zero-divide";
  if (dynamic_cast<const calc::EInvalidOp*>(&e) != nullptr) return "invalid-operation";
  if (dynamic_cast<const calc::EOverflow*>(&e) != nullptr) return "overflow";
  return "error";
}

Row FailedRow(double z, const calc::Exception& e) {
  // As after any error shown by the window: the next calculation starts from a clean unit.
  calc::fpu::InitEnvironment();
  Row row;
  row.cells = {NumberCell(z)};
  row.error = e.Message();
  row.errorCode = ErrorCode(e);
  return row;
}

// The height below which the 2001 code's table of μz holds it constant (A 5, B 10, C 15,
// D 30 m), where the power law of the envelope formulas falls below the table.
double TableFloor2001(std::int32_t category) {
  switch (category) {
    case 1:
      return 5.0;
    case 2:
      return 10.0;
    case 3:
      return 15.0;
    default:
      return 30.0;
  }
}

void AddNotes2012(const c12::Result& r, std::int32_t category, Row& row) {
  const c12::CategoryConstants& k = c12::ConstantsFor(category);
  if (r.heldAtMinimumHeight) {
    row.notes.push_back(Fill(_("z is below zmin = {zmin} m of category {category}: μz and βgz "
                               "are taken at zc = {zmin} m"),
                             {{"zmin", Number(k.minimumHeight)}, {"category", Letter(category)}}));
  }
  if (r.heldAtGradientHeight) {
    row.notes.push_back(Fill(_("z is above the gradient height zG = {zg} m of category "
                               "{category}: μz and βgz are taken at zc = {zg} m"),
                             {{"zg", Number(k.gradientHeight)}, {"category", Letter(category)}}));
  }
  if (r.gustRule == c12::GustRule::kMinimum) {
    row.notes.push_back(
        Fill(_("βgz = {minimum}, the minimum 1 + 0.7/√μz of GB 55001-2021 "
               "4.6.5-2, governs over {factor} by GB 50009-2012 8.6.1"),
             {{"minimum", Number(r.gustMinimum)}, {"factor", Number(r.gustFactor)}}));
  }
  if (r.curtainWallMinimum) {
    row.notes.push_back(Fill(_("wk {load} kN/m² raised to {wk} kN/m², the curtain-wall minimum "
                               "of JGJ 102-2003 5.3.2"),
                             {{"load", Number(r.unroundedWindLoad)}, {"wk", Number(r.windLoad)}}));
  }
}

std::vector<std::string> SheetNotes2012(const Options& options) {
  std::vector<std::string> notes;
  const Inputs& in = options.inputs;
  if (in.w0 < c12::kMinimumBasicPressure) {
    notes.push_back(Fill(_("w0 = {w0} kN/m² is raised to the minimum {min} kN/m² (GB 50009-2012 "
                           "8.1.2; GB 55001-2021 4.6.2)"),
                         {{"w0", Number(in.w0)}, {"min", Number(c12::kMinimumBasicPressure)}}));
  }
  if (options.code2012.surface == c12::Surface::kProjection) {
    notes.push_back(Fill(_("μsl = {value} of a projection is a net value for both faces: no "
                           "area reduction and no internal pressure apply (GB 50009-2012 "
                           "8.3.3-2)"),
                         {{"value", Number(in.shape)}}));
  }
  if (options.code2012.heightToDepth && in.shapeName == "roof-ra") {
    notes.push_back(
        Fill(_("roof corner zone Ra at H/D = {hd}: μsl = {value} ({low} up to H/D = {half}, "
               "{high} from H/D = 1, linear in between)"),
             {{"hd", Number(*options.code2012.heightToDepth)},
              {"value", Number(in.shape)},
              {"low", Number(c12::RoofCornerCoefficient(0.5))},
              {"half", Number(0.5)},
              {"high", Number(c12::RoofCornerCoefficient(1.0))}}));
  }
  return notes;
}

}  // namespace

std::vector<Column> ColumnsOf(Code code) {
  if (code == Code::k2012) {
    return {
        {"z", _("z (m)"), true},
        {"z_c", _("zc (m)"), true},
        {"mu_z", _("μz"), true},
        {"beta_gz", _("βgz"), true},
        {"beta_gz_rule", _("βgz by"), false},
        {"mu_sl", _("μsl"), true},
        {"mu_sl_area", _("μsl(A)"), true},
        {"mu_si", _("μsi"), true},
        {"mu_net", _("μsl−μsi"), true},
        {"w0_used", _("w0 used (kN/m²)"), true},
        {"wk_unrounded", _("wk unrounded (kN/m²)"), true},
        {"wk", _("wk (kN/m²)"), true},
    };
  }
  return {
      {"z", _("z (m)"), true},
      {"mu_z", _("μz"), true},
      {"mu_f", _("μf"), true},
      {"beta_gz", _("βgz"), true},
      {"mu_s", _("μs"), true},
      {"w0", _("w0 (kN/m²)"), true},
      {"wk_unrounded", _("wk unrounded (kN/m²)"), true},
      {"wk", _("wk (kN/m²)"), true},
  };
}

bool Sheet::AnyFailed() const {
  for (const Row& row : rows) {
    if (row.Failed()) return true;
  }
  return false;
}

char CategoryLetter(std::int32_t category) {
  return category >= 1 && category <= 4 ? static_cast<char>('A' + category - 1) : '?';
}

std::string CodeTitle(Code code) {
  if (code == Code::k2012) {
    return _(
        "GB 50009-2012 Load code for the design of building structures, with GB "
        "55001-2021 General code for engineering structures");
  }
  return _("GB 50009-2001 Load code for the design of building structures (2006 edition)");
}

Row CalculateRow(std::int32_t category, double w0, double shape, double z) {
  calc::RoughnessCategory = category;
  calc::BasicPressure = w0;
  calc::ShapeCoefficient = shape;
  calc::CalcHeight = z;
  calc::WindLoadResult r;
  try {
    r = calc::CalculateWindLoadWithTexts();
  } catch (const calc::Exception& e) {
    return FailedRow(z, e);
  }
  Row row;
  row.cells = {
      {r.texts.height, z},
      {r.texts.heightCoefficient, r.heightCoefficient},
      {r.texts.fluctuationCoefficient, r.fluctuationCoefficient},
      {r.texts.gustCoefficient, r.gustCoefficient},
      {r.texts.shapeCoefficient, shape},
      {r.texts.basicPressure, w0},
      {r.texts.unroundedWindLoad, r.unroundedWindLoad},
      {r.texts.windLoad, r.windLoad},
  };
  const double floor = TableFloor2001(category);
  if (z < floor) {
    row.notes.push_back(Fill(_("below {floor} m the code's table holds μz constant at its value "
                               "for {floor} m: the table gives a larger μz here than the "
                               "formula"),
                             {{"floor", Number(floor)}}));
  }
  return row;
}

Row CalculateRow2012(const Options& options, double z) {
  const Inputs& in = options.inputs;
  const Options2012& o = options.code2012;
  c12::Inputs calcIn;
  calcIn.category = in.category;
  calcIn.height = z;
  calcIn.basicPressure = in.w0;
  calcIn.external = in.shape;
  calcIn.surface = o.surface;
  calcIn.hasArea = o.hasArea;
  calcIn.area = o.area;
  calcIn.internal = o.internal;
  calcIn.givenInternal = o.givenInternal;
  calcIn.terrain = o.terrain;
  calcIn.curtainWall = in.curtainWall;
  c12::Result r;
  try {
    r = c12::CalculateWindLoad2012(calcIn);
  } catch (const calc::Exception& e) {
    return FailedRow(z, e);
  }
  Row row;
  const char* rule = r.gustRule == c12::GustRule::kMinimum ? _("GB 55001") : _("8.6.1");
  row.cells = {
      NumberCell(z),
      NumberCell(r.effectiveHeight),
      NumberCell(r.heightCoefficient),
      NumberCell(r.gustCoefficient),
      {rule, kText},
      NumberCell(r.external),
      NumberCell(r.externalReduced),
      NumberCell(r.internal),
      NumberCell(r.net),
      NumberCell(r.basicPressureUsed),
      NumberCell(r.unroundedWindLoad),
      NumberCell(r.windLoad),
  };
  AddNotes2012(r, in.category, row);
  return row;
}

Sheet CalculateSheet(const Options& options) {
  Sheet sheet;
  sheet.inputs = options.inputs;
  sheet.columns = ColumnsOf(options.inputs.code);
  sheet.rows.reserve(options.heights.size());
  const Inputs& in = options.inputs;
  for (double z : options.heights) {
    sheet.rows.push_back(in.code == Code::k2012 ? CalculateRow2012(options, z)
                                                : CalculateRow(in.category, in.w0, in.shape, z));
  }
  if (in.code == Code::k2012) sheet.notes = SheetNotes2012(options);
  return sheet;
}

}  // namespace sheet
