// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/sheet.h"

#include <cmath>
#include <limits>

#include "calc/calculation.h"
#include "calc/calculation_texts.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "calc/wind_load_2012.h"
#include "sheet/model/columns.h"
#include "sheet/model/input_lines.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

Quantity Of(double value) {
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
  row.values.z = Of(z);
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

// The preset of the 2012 code the sheet's shape coefficient was named by, if any.
const c12::LocalPreset* LocalPresetNamed(const std::string& name) {
  for (const c12::LocalPreset& p : c12::LocalPresets()) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

std::vector<std::string> SheetNotes2012(const SheetRequest& request) {
  std::vector<std::string> notes;
  const Inputs& in = request.inputs;
  if (in.w0 < c12::kMinimumBasicPressure) {
    notes.push_back(Fill(_("w0 = {w0} kN/m² is raised to the minimum {min} kN/m² (GB 50009-2012 "
                           "8.1.2; GB 55001-2021 4.6.2)"),
                         {{"w0", Number(in.w0)}, {"min", Number(c12::kMinimumBasicPressure)}}));
  }
  if (request.code2012.surface == c12::Surface::kProjection) {
    notes.push_back(Fill(_("μsl = {value} of a projection is a net value for both faces: no "
                           "area reduction and no internal pressure apply (GB 50009-2012 "
                           "8.3.3-2)"),
                         {{"value", Number(in.shape)}}));
  }
  const c12::LocalPreset* preset = LocalPresetNamed(in.shapeName);
  if (request.code2012.heightToDepth && preset != nullptr && preset->needsHeightToDepth) {
    notes.push_back(
        Fill(_("roof corner zone Ra at H/D = {hd}: μsl = {value} ({low} up to H/D = {half}, "
               "{high} from H/D = 1, linear in between)"),
             {{"hd", Number(*request.code2012.heightToDepth)},
              {"value", Number(in.shape)},
              {"low", Number(c12::RoofCornerCoefficient(0.5))},
              {"half", Number(0.5)},
              {"high", Number(c12::RoofCornerCoefficient(1.0))}}));
  }
  return notes;
}

}  // namespace

bool Sheet::AnyFailed() const {
  for (const Row& row : rows) {
    if (row.Failed()) return true;
  }
  return false;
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
  RowValues& v = row.values;
  v.z = {r.texts.height, z};
  v.muz = {r.texts.heightCoefficient, r.heightCoefficient};
  v.muf = {r.texts.fluctuationCoefficient, r.fluctuationCoefficient};
  v.betagz = {r.texts.gustCoefficient, r.gustCoefficient};
  v.mus = {r.texts.shapeCoefficient, shape};
  v.w0 = {r.texts.basicPressure, w0};
  v.wkUnrounded = {r.texts.unroundedWindLoad, r.unroundedWindLoad};
  v.wk = {r.texts.windLoad, r.windLoad};
  const double floor = TableFloor2001(category);
  if (z < floor) {
    row.notes.push_back(Fill(_("below {floor} m the code's table holds μz constant at its value "
                               "for {floor} m: the table gives a larger μz here than the "
                               "formula"),
                             {{"floor", Number(floor)}}));
  }
  return row;
}

Row CalculateRow2012(const SheetRequest& request, double z) {
  const Inputs& in = request.inputs;
  const Inputs2012& o = request.code2012;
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
  RowValues& v = row.values;
  v.z = Of(z);
  v.zc = Of(r.effectiveHeight);
  v.muz = Of(r.heightCoefficient);
  v.betagz = Of(r.gustCoefficient);
  v.betagzRule.text = r.gustRule == c12::GustRule::kMinimum ? _("GB 55001") : _("8.6.1");
  v.musl = Of(r.external);
  v.muslArea = Of(r.externalReduced);
  v.musi = Of(r.internal);
  v.net = Of(r.net);
  v.w0Used = Of(r.basicPressureUsed);
  v.wkUnrounded = Of(r.unroundedWindLoad);
  v.wk = Of(r.windLoad);
  AddNotes2012(r, in.category, row);
  return row;
}

Sheet CalculateSheet(const SheetRequest& request) {
  Sheet sheet;
  sheet.inputs = request.inputs;
  sheet.columns = ColumnsOf(request.inputs.code);
  sheet.rows.reserve(request.heights.size());
  const Inputs& in = request.inputs;
  for (double z : request.heights) {
    sheet.rows.push_back(in.code == Code::k2012 ? CalculateRow2012(request, z)
                                                : CalculateRow(in.category, in.w0, in.shape, z));
  }
  if (in.code == Code::k2012) sheet.notes = SheetNotes2012(request);
  return sheet;
}

}  // namespace sheet
