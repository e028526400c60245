// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/sheet.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "calc/calculation.h"
#include "calc/calculation_texts.h"
#include "calc/clauses.h"
#include "calc/code_constants.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "calc/wind_load_2012.h"
#include "sheet/model/choices.h"
#include "sheet/model/columns.h"
#include "sheet/model/input_lines.h"
#include "sheet/model/zone_summary.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/decimal_display.h"
#include "sheet/text/i18n.h"
#include "sheet/text/local_number.h"
#include "sheet/text/placeholders.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

Quantity Of(double value) {
  return {calc::NumberToText(value), value};
}

// The same double, bit for bit (NaN and −0 included): its text is the same.
bool SameNumber(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Number(double value) {
  return calc::NumberToText(value);
}

// A computed number in a note, at the report's precision: notes are read beside the table.
std::string Coefficient(double value) {
  return Displayed(calc::NumberToText(value), DisplayRule::kFixed4);
}
std::string CoefficientAsData(double value) {
  return Displayed(calc::NumberToText(value), DisplayRule::kAtMost4);
}
std::string Load(double value) {
  return Displayed(calc::NumberToText(value), DisplayRule::kFixed3);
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

RowFailure FailureOf(const calc::Exception& e) {
  // As after any error shown by the window: the next calculation starts from a clean unit.
  calc::fpu::InitEnvironment();
  return {e.Message(), ErrorCode(e)};
}

Row FailedRow(double z, const RowFailure& failure) {
  calc::fpu::InitEnvironment();
  Row row;
  row.values.z = Of(z);
  row.error = failure.message;
  row.errorCode = failure.code;
  return row;
}

Row FailedRow(double z, const calc::Exception& e) {
  return FailedRow(z, FailureOf(e));
}

// The notes of steps 1–3: the height held at zmin or zG, the gust minimum governing.
void AddHeightNotes(const c12::Result& r, std::int32_t category, std::vector<std::string>& notes) {
  const c12::CategoryCodeConstants& k = c12::CodeConstantsFor(category);
  if (r.heldAtMinimumHeight) {
    notes.push_back(
        Fill(_("z is below zmin = {zmin} m of category {category}: μz and βgz "
               "are taken at zc = {zmin} m"),
             {{"zmin", Number(k.minimumHeight.value)}, {"category", Letter(category)}}));
  }
  if (r.heldAtGradientHeight) {
    notes.push_back(Fill(_("z is above the gradient height zG = {zg} m of category "
                           "{category}: μz and βgz are taken at zc = {zg} m"),
                         {{"zg", Number(k.gradientHeight.value)}, {"category", Letter(category)}}));
  }
  if (r.gustRule == c12::GustRule::kMinimum) {
    notes.push_back(GustMinimumNote(r.gustMinimum, r.gustFactor));
  }
}

// The note of step 7: wk raised to the curtain-wall minimum.
void AddLoadNotes(const c12::Result& r, std::vector<std::string>& notes) {
  if (r.curtainWallMinimum) {
    notes.push_back(Fill(_("wk {load} kN/m² raised to {wk} kN/m², the curtain-wall minimum "
                           "of {clause}"),
                         {{"load", Load(r.unroundedWindLoad)},
                          {"wk", Load(r.windLoad)},
                          {"clause", ReferenceText(calc::Clause::kCurtainWallMinimum)}}));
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
  if (in.w0 < c12::kLeastBasicPressure.value) {
    notes.push_back(Fill(_("w0 = {w0} kN/m² is raised to the minimum {min} kN/m² ({clause}; "
                           "{also})"),
                         {{"w0", Number(in.w0)},
                          {"min", Number(c12::kLeastBasicPressure.value)},
                          {"clause", ReferenceText(calc::Clause::kBasicPressure)},
                          {"also", ReferenceText(calc::Clause::kGeneralBasicPressure)}}));
  }
  if (request.code2012.surface == c12::Surface::kProjection) {
    notes.push_back(Fill(_("μsl = {value} of a projection is a net value for both faces: no "
                           "area reduction and no internal pressure apply ({clause})"),
                         {{"value", CoefficientAsData(in.shape)},
                          {"clause", ReferenceText(calc::Clause::kProjections)}}));
  }
  if (request.code2012.gamma.hundredths != c12::kPartialFactorInForce.hundredths) {
    notes.push_back(Fill(_("γw = {gamma} as given; {clause} takes γw = {code}"),
                         {{"gamma", in.gammaText},
                          {"clause", ReferenceText(calc::Clause::kGeneralPartialFactor)},
                          {"code", LocalNumber(c12::kPartialFactorOfWind.text)}}));
  }
  const c12::LocalPreset* preset = LocalPresetNamed(in.shapeName);
  const Inputs2012& o = request.code2012;
  const bool flatRoofSuction =
      o.roof.kind == c12::RoofKind::kFlat && o.loadCase == c12::LoadCase::kSuction;
  if (preset != nullptr && o.zone && c12::SurfaceOf(*o.zone) == c12::Surface::kRoof &&
      !flatRoofSuction) {
    const bool withHd = c12::TakesHeightToDepth(*preset, o.roof.kind);
    notes.push_back(
        Fill(_("zone {zone} of the {roof} roof, slope α = {slope}°{hd}, {case}: μsl = {value} "
               "({clause}, linear between its columns)"),
             {{"zone", c12::ZoneLabel(*o.zone)},
              {"roof", RoofKindWord(in.roofText.value_or("flat"))},
              {"slope", in.slopeText.value_or("0")},
              {"hd", withHd ? Fill(_(", H/D = {hd}"), {{"hd", CoefficientAsData(*o.heightToDepth)}})
                            : std::string()},
              {"case", _(ChoiceOf(kSignChoices, o.loadCase)->display)},
              {"value", CoefficientAsData(in.shape)},
              {"clause", ReferenceText(calc::Clause::kLocalShape)}}));
  } else if (request.code2012.heightToDepth && preset != nullptr && preset->needsHeightToDepth) {
    notes.push_back(
        Fill(_("roof corner zone Ra at H/D = {hd}: μsl = {value} ({low} up to H/D = {half}, "
               "{high} from H/D = {full}, linear in between)"),
             {{"hd", CoefficientAsData(*request.code2012.heightToDepth)},
              {"value", CoefficientAsData(in.shape)},
              {"low", Number(c12::kRoofCornerAtLowRatio.value)},
              {"half", Number(c12::kRoofCornerLowRatio.value)},
              {"high", Number(c12::kRoofCornerAtHighRatio.value)},
              {"full", Number(c12::kRoofCornerHighRatio.value)}}));
  }
  return notes;
}

}  // namespace

std::string GustMinimumNote(double minimum, double factor) {
  return Fill(_("βgz = {minimum}, the minimum 1 + {numerator}/√μz of {minimum_clause}, governs "
                "over {factor} by {gust_clause}"),
              {{"minimum", Coefficient(minimum)},
               {"numerator", LocalNumber(c12::kGustMinimumNumerator.text)},
               {"minimum_clause", ReferenceText(calc::Clause::kGeneralGustMinimum)},
               {"factor", Coefficient(factor)},
               {"gust_clause", ReferenceText(calc::Clause::kGustFactor)}});
}

bool Sheet::AnyFailed() const {
  if (summary && summary->AnyFailed()) return true;
  for (const Row& row : rows) {
    if (row.Failed()) return true;
  }
  return false;
}

Row CalculateRow(std::int32_t category, double w0, double shape, double z) {
  calc::WindLoadResult r;
  try {
    r = calc::CalculateWindLoad2001WithTexts({category, z, w0, shape});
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
  const double floor = calc::code2001::CodeConstantsFor(category).tableFloorHeight.value;
  if (z < floor) {
    row.notes.push_back(Fill(_("below {floor} m the code's table holds μz constant at its value "
                               "for {floor} m: the table gives a larger μz here than the "
                               "formula"),
                             {{"floor", Number(floor)}}));
  }
  return row;
}

ZoneCase ZoneCaseOf(const SheetRequest& request) {
  const Inputs2012& o = request.code2012;
  ZoneCase c;
  c.external = request.inputs.shape;
  c.surface = o.surface;
  c.zone = o.zone;
  c.loadCase = o.loadCase;
  c.hasArea = o.hasArea;
  c.area = o.area;
  if (o.opening) {
    // A number given as such takes the case of its sign.
    const c12::LoadCase loadCase = c.zone           ? c.loadCase
                                   : c.external < 0 ? c12::LoadCase::kSuction
                                                    : c12::LoadCase::kPressure;
    std::optional<c12::BuildingZones> zones;
    if (o.windOn) zones = c12::ZonesOf(o.building);
    const DirectionOpening opening = OpeningIn(
        *o.opening, zones ? &zones->directions[static_cast<std::size_t>(*o.windOn)] : nullptr);
    c.openingRule = loadCase == c12::LoadCase::kSuction ? opening.suction : opening.pressure;
  }
  return c;
}

namespace {

// μsi of a case: the dominant opening's, the one given with --internal, or the closed
// building's unfavourable to the case of a zone (a number without a zone keeps the rule by its
// sign, which the core applies).
void SetInternal(const Inputs2012& o, const ZoneCase& c, c12::Inputs& calcIn) {
  calcIn.internal = o.internal;
  calcIn.givenInternal = o.givenInternal;
  if (c.openingRule || (o.internal == c12::InternalPressure::kClosed && c.zone)) {
    const c12::InternalPressureRule rule = c.openingRule.value_or(c12::ClosedBuilding());
    const c12::Zone zone = c.zone                                   ? *c.zone
                           : c.surface == c12::Surface::kProjection ? c12::Zone::kProjection
                                                                    : c12::Zone::kWindward;
    calcIn.internal = c12::InternalPressure::kGiven;
    calcIn.givenInternal = c12::InternalCoefficient(rule, zone, c.loadCase);
  }
}

void AddHillNotes(const c12::HillFactor& eta, std::vector<std::string>& notes) {
  if (eta.slopeLimited) {
    notes.push_back(Fill(_("tan α of the hill is above {limit}: ηB is taken with tan α = "
                           "{limit} ({clause})"),
                         {{"limit", CoefficientAsData(eta.slopeUsed)},
                          {"clause", ReferenceText(calc::Clause::kTerrainCorrection)}}));
  }
  if (eta.heightLimited) {
    notes.push_back(Fill(_("z is above {reach} times the hill's height: ηB is taken at z = "
                           "{reach}H, where it is 1 ({clause})"),
                         {{"reach", LocalNumber(c12::kHillReach.text)},
                          {"clause", ReferenceText(calc::Clause::kTerrainCorrection)}}));
  }
}

}  // namespace

HeightSteps HeightStepsOf(const SheetRequest& request, double z) {
  const Inputs2012& o = request.code2012;
  HeightSteps h;
  h.z = z;
  c12::Inputs calcIn;
  calcIn.category = request.inputs.category;
  calcIn.height = z;
  calcIn.terrain = o.terrain;
  try {
    // Below ground the core's own message says why; the hill's factor is read above it only.
    if (o.hill && z > 0.0) {
      h.hill = c12::HillTopFactor(*o.hill, z);
      calcIn.terrain = h.hill->factor;
    }
    c12::HeightSteps(calcIn, h.steps);
  } catch (const calc::Exception& e) {
    h.failure = FailureOf(e);
    return h;
  }
  h.eta = calcIn.terrain;
  return h;
}

RowAtHeight RowAtHeightOf(const SheetRequest& request, const HeightSteps& steps) {
  RowAtHeight h;
  static_cast<HeightSteps&>(h) = steps;
  if (h.failure) return h;
  const c12::Result& r = h.steps;
  RowValues& v = h.values;
  v.z = Of(h.z);
  v.zc = Of(r.effectiveHeight);
  v.eta = Of(h.eta);
  v.muz = Of(r.heightCoefficient);
  v.betagz = Of(r.gustCoefficient);
  // Short enough for a column: the clause alone, or the code whose minimum governs.
  v.betagzRule.text = r.gustRule == c12::GustRule::kMinimum
                          ? _("GB 55001")
                          : calc::ReferenceOf(calc::Clause::kGustFactor).number;
  v.betagzFactor = Of(r.gustFactor);
  v.betagzMinimum = Of(r.gustMinimum);
  if (request.code2012.hill) AddHillNotes(h.hill.value_or(c12::HillFactor{}), h.notes);
  AddHeightNotes(r, request.inputs.category, h.notes);
  return h;
}

RowAtHeight RowAtHeightOf(const SheetRequest& request, double z) {
  return RowAtHeightOf(request, HeightStepsOf(request, z));
}

RowOfCase RowOfCaseOf(const SheetRequest& request, const ZoneCase& zoneCase) {
  const Inputs& in = request.inputs;
  const Inputs2012& o = request.code2012;
  RowOfCase c;
  c12::Inputs& calcIn = c.inputs;
  calcIn.category = in.category;
  calcIn.basicPressure = in.w0;
  calcIn.external = zoneCase.external;
  calcIn.surface = zoneCase.surface;
  calcIn.hasArea = zoneCase.hasArea;
  calcIn.area = zoneCase.area;
  calcIn.terrain = o.terrain;
  calcIn.curtainWall = in.curtainWall;
  if (zoneCase.zone) {
    calcIn.minimumSign = zoneCase.loadCase == c12::LoadCase::kSuction ? c12::MinimumSign::kSuction
                                                                      : c12::MinimumSign::kPressure;
  }
  try {
    SetInternal(o, zoneCase, calcIn);
  } catch (const calc::Exception& e) {
    c.internalFailure = FailureOf(e);
    return c;
  }
  try {
    c12::CoefficientSteps(calcIn, c.steps);
  } catch (const calc::Exception& e) {
    c.failure = FailureOf(e);
    return c;
  }
  const c12::Result& r = c.steps;
  RowValues& v = c.values;
  v.musl = Of(r.external);
  v.muslArea = Of(r.externalReduced);
  v.musi = Of(r.internal);
  v.net = Of(r.net);
  v.areaReduced = r.areaReduced;
  if (r.areaReduced) {
    v.muslAt25 = Of(r.externalAtFullReduction);
    v.reductionFactor = Of(r.areaReductionFactor);
    v.lgArea = Of(r.lgArea);
  }
  // w0 after its minimum is the same in every row: step 6 alone, at no height in particular.
  try {
    c12::Result load = r;
    c12::LoadSteps(calcIn, load);
    c.w0Used = Of(load.basicPressureUsed);
  } catch (const calc::Exception&) {
    // Left to each row, which raises it again.
  }
  return c;
}

const std::string& NumberTexts::Of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  auto [at, added] = texts_.try_emplace(bits);
  if (added) at->second = calc::NumberToText(value);
  return at->second;
}

RowLoad LoadOf(const SheetRequest& request, const RowOfCase& zoneCase, const HeightSteps& height,
               bool designValue) {
  RowLoad load;
  c12::Result& r = load.steps;
  r = zoneCase.steps;
  const c12::Result& h = height.steps;
  r.effectiveHeight = h.effectiveHeight;
  r.heldAtMinimumHeight = h.heldAtMinimumHeight;
  r.heldAtGradientHeight = h.heldAtGradientHeight;
  r.heightCoefficient = h.heightCoefficient;
  r.gustFactor = h.gustFactor;
  r.gustMinimum = h.gustMinimum;
  r.gustCoefficient = h.gustCoefficient;
  r.gustRule = h.gustRule;
  try {
    c12::LoadSteps(zoneCase.inputs, r);
    if (designValue) load.wd = c12::DesignLoad(r.windLoad, request.code2012.gamma);
  } catch (const calc::Exception& e) {
    load.failure = FailureOf(e);
  }
  return load;
}

void CalculateRow2012(const SheetRequest& request, const RowOfCase& zoneCase,
                      const RowAtHeight& height, Row& row, NumberTexts* texts) {
  // The failures in the order the whole calculation raises them.
  if (zoneCase.internalFailure) {
    row = FailedRow(height.z, *zoneCase.internalFailure);
    return;
  }
  if (height.failure) {
    row = FailedRow(height.z, *height.failure);
    return;
  }
  if (zoneCase.failure) {
    row = FailedRow(height.z, *zoneCase.failure);
    return;
  }
  const RowLoad load = LoadOf(request, zoneCase, height);
  if (load.failure) {
    row = FailedRow(height.z, *load.failure);
    return;
  }
  const c12::Result& r = load.steps;
  const c12::DesignValue& wd = load.wd;
  // Every value is assigned, so that a row of an earlier calculation keeps nothing of it (and
  // its texts' storage is used again).
  const Quantity none;
  RowValues& v = row.values;
  const RowValues& hv = height.values;
  const RowValues& cv = zoneCase.values;
  v.z = hv.z;
  v.zc = hv.zc;
  v.eta = hv.eta;
  v.muz = hv.muz;
  v.muf = none;
  v.betagz = hv.betagz;
  v.betagzRule = hv.betagzRule;
  v.mus = none;
  v.musl = cv.musl;
  v.muslArea = cv.muslArea;
  v.musi = cv.musi;
  v.net = cv.net;
  v.w0 = none;
  if (SameNumber(r.basicPressureUsed, zoneCase.w0Used.number)) {
    v.w0Used = zoneCase.w0Used;
  } else {
    v.w0Used = Of(r.basicPressureUsed);
  }
  v.wkUnrounded = Of(r.unroundedWindLoad);
  if (texts != nullptr) {
    v.wk.number = r.windLoad;
    v.wk.text = texts->Of(r.windLoad);
    v.wd.number = wd.value;
    v.wd.text = texts->Of(wd.value);
  } else {
    v.wk = Of(r.windLoad);
    v.wd = Of(wd.value);
  }
  v.betagzFactor = hv.betagzFactor;
  v.betagzMinimum = hv.betagzMinimum;
  v.muslAt25 = r.areaReduced ? cv.muslAt25 : none;
  v.reductionFactor = r.areaReduced ? cv.reductionFactor : none;
  v.lgArea = r.areaReduced ? cv.lgArea : none;
  v.areaReduced = cv.areaReduced;
  v.w0Raised = r.basicPressureRaised;
  v.curtainWallRaised = r.curtainWallMinimum;
  row.error.clear();
  row.errorCode.clear();
  row.notes = height.notes;
  AddLoadNotes(r, row.notes);
}

Row CalculateRow2012(const SheetRequest& request, const RowOfCase& zoneCase,
                     const RowAtHeight& height) {
  Row row;
  CalculateRow2012(request, zoneCase, height, row);
  return row;
}

Row CalculateRow2012(const SheetRequest& request, const ZoneCase& zoneCase, double z) {
  return CalculateRow2012(request, RowOfCaseOf(request, zoneCase), RowAtHeightOf(request, z));
}

Sheet CalculateSheet(const SheetRequest& request) {
  return CalculateSheet(request, nullptr);
}

Sheet CalculateSheet(const SheetRequest& request, std::shared_ptr<const ZoneSummary> recycled) {
  Sheet sheet;
  sheet.inputs = request.inputs;
  sheet.code2012 = request.code2012;
  sheet.columns = ColumnsOf(request.inputs.code);
  sheet.rows.reserve(request.heights.size());
  const Inputs& in = request.inputs;
  if (in.zones) {
    // Made as a changeable object, so that a later calculation may fill it again
    // (CalculateSheet with a summary to reuse).
    std::shared_ptr<ZoneSummary> summary;
    if (recycled && recycled.use_count() == 1) {
      summary = std::const_pointer_cast<ZoneSummary>(std::move(recycled));
      CalculateZoneSummary(request, *summary);
    } else {
      summary = std::make_shared<ZoneSummary>(CalculateZoneSummary(request));
    }
    sheet.summary = std::move(summary);
    sheet.notes = SheetNotes2012(request);
    return sheet;
  }
  // The case is the same at every height (with an opening in a named façade it lays out the
  // building): made once.
  const ZoneCase zoneCase = in.code == Code::k2012 ? ZoneCaseOf(request) : ZoneCase{};
  for (double z : request.heights) {
    sheet.rows.push_back(in.code == Code::k2012 ? CalculateRow2012(request, zoneCase, z)
                                                : CalculateRow(in.category, in.w0, in.shape, z));
  }
  if (in.code == Code::k2012) sheet.notes = SheetNotes2012(request);
  return sheet;
}

}  // namespace sheet
