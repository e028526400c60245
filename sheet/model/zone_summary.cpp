// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/zone_summary.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "calc/clauses.h"
#include "calc/design_value.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/decimal_display.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

// Writes the number as NumberToText gives it, for values shown at full length such as the
// opening's ratio and H; Coefficient shortens the same text by the at-most-4 display rule.
std::string Number(double value) {
  return calc::NumberToText(value);
}

std::string Coefficient(double value) {
  return Displayed(calc::NumberToText(value), DisplayRule::kAtMost4);
}

std::size_t IndexOf(c12::Facade facade) {
  // The enumerator's value is the index into facadeNames, so the names must stand in the order of
  // the Facade enumerators.
  return static_cast<std::size_t>(facade);
}

// The cases of a zone: both slots of a two-valued cell (suction first), else the one it has.
std::vector<c12::LoadCase> CasesOf(const c12::LocalCoefficients& coefficients) {
  std::vector<c12::LoadCase> cases;
  if (coefficients.suction) cases.push_back(c12::LoadCase::kSuction);
  if (coefficients.pressure) cases.push_back(c12::LoadCase::kPressure);
  return cases;
}

// The same double, bit for bit.
bool SameBits(double a, double b) {
  // Comparing bits is stricter than ==: 0.0 and −0.0 differ, while a NaN equals a NaN of the same
  // bits. A mismatch here costs a value worked twice; a match means the later steps read the very
  // same number.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Adds the cases and entries of a building's zones. What the rows of one height share is worked
// once per height (summary.heights, by its index in the wall heights); what the rows of one case
// share, once per case; the load, once per height for all the cases that give it the same
// inputs. An entry keeps only its load: its row is written when a reader asks for it.
struct Adder {
  Adder(const SheetRequest& r, ZoneSummary& s) : request(r), summary(s) {}
  const SheetRequest& request;
  ZoneSummary& summary;
  bool counting = false;  // only count the cases and entries
  // Totals of the counting pass: they size summary.cases and summary.entries before the second
  // pass fills them.
  std::size_t cases = 0;
  std::size_t count = 0;
  std::size_t used = 0;  // entries written

  // The inputs of steps 6–7 besides the height's: every case whose load reads the same numbers
  // has, at each height, the same load, failure included.
  struct LoadKey {
    double net = 0.0;
    double basicPressure = 0.0;
    bool curtainWall = false;
    c12::MinimumSign minimumSign = c12::MinimumSign::kOfLoad;
    // The sign of the curtain-wall minimum is read only with a curtain wall.
    static c12::MinimumSign SignRead(const c12::Inputs& in) {
      return in.curtainWall ? in.minimumSign : c12::MinimumSign::kOfLoad;
    }
    // Compares what the load steps read, not the coefficients behind it: cases of different zones
    // share a key when their net coefficient has the same bits. The signs are compared as SignRead
    // gives them, so without a curtain wall a different minimumSign does not split a key.
    bool Same(const c12::Inputs& in, const c12::Result& r) const {
      return SameBits(net, r.net) && SameBits(basicPressure, in.basicPressure) &&
             curtainWall == in.curtainWall && minimumSign == SignRead(in);
    }
  };
  struct Load {
    bool worked = false;
    bool failed = false;
    // NaN when the load failed, which LoadAt sets and Add copies into the entry together with the
    // failed flag.
    double wk = 0.0;
  };
  // Runs parallel to loads: keys[k] describes the inputs of loads[k], so the two grow together in
  // KeyOf and a key's index stays fixed once given.
  std::vector<LoadKey> keys;
  std::vector<std::vector<Load>> loads;  // by key, then by height
  // Of each wall height, the first of the heights before it in a row that give the load the
  // same βgz and μz (those held at zmin or zG): its load is theirs.
  std::vector<std::size_t> loadHeight;

  // Needs summary.heights filled and must run before LoadAt reads loadHeight. Only neighbours in
  // the list are compared, so equal steps at heights that are not next to each other are worked
  // separately. A height with a failure starts a run of its own, and no later height joins it.
  void FindLoadHeights() {
    loadHeight.resize(summary.heights.size());
    for (std::size_t i = 0; i < summary.heights.size(); ++i) {
      loadHeight[i] = i;
      if (i == 0) continue;
      const HeightSteps& a = summary.heights[i];
      const HeightSteps& b = summary.heights[i - 1];
      if (!a.failure && !b.failure && SameBits(a.steps.gustCoefficient, b.steps.gustCoefficient) &&
          SameBits(a.steps.heightCoefficient, b.steps.heightCoefficient)) {
        // Takes the neighbour's entry rather than i − 1, so a whole run points at its first
        // height. With five heights of which the first three have equal βgz and μz, loadHeight
        // becomes 0, 0, 0, 3, 4.
        loadHeight[i] = loadHeight[i - 1];
      }
    }
  }
  // Whether wd = γw·wk fails, for the loads met lately (by their bits, a slot each): loads
  // rounded to thousandths repeat over the heights and cases.
  struct Design {
    std::uint64_t bits = 0;
    bool known = false;
    bool fails = false;
  };
  // The slot count is tied to the shift in DesignFails: a 64-bit product shifted right by 52
  // leaves 12 bits, that is 0 to 4095. Changing one without the other gives indices outside the
  // table or leaves slots unused.
  std::vector<Design> designs = std::vector<Design>(4096);

  bool DesignFails(double wk) {
    std::uint64_t bits;
    std::memcpy(&bits, &wk, sizeof bits);
    Design& d = designs[(bits * 0x9E3779B97F4A7C15ULL) >> 52];
    // A slot holds one load. Another load that falls on the same slot replaces it, and the
    // replaced one is worked again if it comes back, so a collision costs time but does not change
    // an answer. Comparing the stored bits is what keeps one load from taking another's result.
    if (!d.known || d.bits != bits) {
      d.bits = bits;
      d.known = true;
      d.fails = false;
      // DesignLoad is called just to see whether it throws; its value is dropped, because an entry
      // keeps wk and the row works wd again when it is written.
      try {
        c12::DesignLoad(wk, request.code2012.gamma);
      } catch (const calc::Exception&) {
        calc::fpu::InitEnvironment();  // as after any failure of a row
        d.fails = true;
      }
    }
    return d.fails;
  }

  // The load of `ofCase` at the wall height of index `height`, worked once per key and height.
  const Load& LoadAt(std::size_t key, const RowOfCase& ofCase, std::size_t wallHeight) {
    // The caller passes a height whose steps did not fail. Runs join only heights without a
    // failure, so the first height of the run, whose steps are used here, has none either.
    const std::size_t height = loadHeight[wallHeight];
    Load& load = loads[key][height];
    if (!load.worked) {
      // The design value is switched off here and checked through DesignFails instead, which
      // remembers loads that repeat. DesignFails stands after the || so that it is asked only when
      // the steps gave a load.
      const RowLoad worked = LoadOf(request, ofCase, summary.heights[height], false);
      load.worked = true;
      load.failed = worked.failure.has_value() || DesignFails(worked.steps.windLoad);
      load.wk = load.failed ? std::numeric_limits<double>::quiet_NaN() : worked.steps.windLoad;
    }
    return load;
  }

  // A linear search over the keys met so far. A new key brings a row of loads with one slot per
  // wall height, all not yet worked; LoadAt fills a slot when it is first asked for.
  std::size_t KeyOf(const RowOfCase& ofCase) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (keys[k].Same(ofCase.inputs, ofCase.steps)) return k;
    }
    keys.push_back({ofCase.steps.net, ofCase.inputs.basicPressure, ofCase.inputs.curtainWall,
                    LoadKey::SignRead(ofCase.inputs)});
    loads.emplace_back(summary.heights.size());
    return keys.size() - 1;
  }

  // `heights`: indices into summary.wallHeights.
  void Add(const c12::DirectionZones& d, const c12::BuildingZone& zone, Part part,
           c12::Facade facade, const c12::RoofZones* roof,
           const std::vector<std::size_t>& heights) {
    // Element 0 is the panel, element k the member of memberAreas[k − 1]. With two member areas
    // there are three elements, so a zone with both suction and pressure makes 2 · 3 = 6 cases,
    // and over 8 heights 48 entries.
    const std::size_t elements = 1 + summary.memberAreas.size();
    const std::vector<c12::LoadCase> loadCases = CasesOf(zone.coefficients);
    // These products must agree with the loops below. The entries are resized to this count and
    // then written by index, so a case or height added to the loops but not counted here would be
    // written past the end.
    if (counting) {
      cases += loadCases.size() * elements;
      count += loadCases.size() * elements * heights.size();
      return;
    }
    const DirectionOpening& opening = summary.openings[static_cast<std::size_t>(d.direction)];
    const ZoneRectangles rectangles(zone.rectangles);
    for (c12::LoadCase loadCase : loadCases) {
      for (std::size_t element = 0; element < elements; ++element) {
        // Taken before emplace_back, so it is the position the new case gets; the entries refer to
        // their case by this index.
        const auto index = static_cast<std::uint32_t>(summary.cases.size());
        SummaryCase& c = summary.cases.emplace_back();
        c.direction = d.direction;
        c.edgeDistance = d.edgeDistance;
        c.part = part;
        c.facade = facade;
        c.zone = zone.zone;
        c.rectangles = rectangles;
        // Absent for walls and projections, which are added with a null roof; the same null tells
        // the entries below whether H may count as an added height.
        c.roofWind = roof != nullptr ? std::optional<c12::RoofWind>(roof->wind) : std::nullopt;
        c.lookup = roof != nullptr ? roof->lookup : c12::RoofCase{};
        c.heightToDepth = d.heightToDepth;
        c.loadCase = loadCase;
        c.twoValued = zone.coefficients.TwoValued();
        c.element = element == 0 ? Element::kPanel : Element::kMember;
        // A panel also gets member 0, which is the index of the first member area too, so element
        // has to be read before member.
        c.member = element == 0 ? 0 : element - 1;
        ZoneCase& zoneCase = c.zoneCase;
        // CasesOf lists a load case only when the zone has a coefficient for it, and the
        // dereference relies on that.
        zoneCase.external = *zone.coefficients.In(loadCase);
        zoneCase.surface = c12::SurfaceOf(zone.zone);
        zoneCase.zone = zone.zone;
        zoneCase.loadCase = loadCase;
        zoneCase.hasArea = element != 0;
        zoneCase.area = element != 0 ? summary.memberAreas[element - 1] : 0.0;
        if (summary.opening) {
          const c12::InternalPressureRule& rule =
              loadCase == c12::LoadCase::kSuction ? opening.suction : opening.pressure;
          // The rule goes to the calculation whatever its band, but the opening's zone is recorded
          // only when the band is not the closed one and the surface is not a projection, as no
          // internal pressure applies to projections.
          zoneCase.openingRule = rule;
          if (rule.band != c12::OpeningBand::kClosed &&
              zoneCase.surface != c12::Surface::kProjection) {
            c.openingZone = rule.openingWall;
          }
        }
        c.ofCase = RowOfCaseOf(request, zoneCase);
        const RowOfCase& ofCase = c.ofCase;
        // The failures in the order CalculateRow2012 takes them: μsi's, the height's, the
        // case's, the load's.
        const bool caseFailed = ofCase.internalFailure || ofCase.failure;
        // A failed case has no usable inputs for a load, so it gets no key. The 0 is a filler that
        // is not read, since the loop below takes the failure branch for each of its heights.
        const std::size_t key = caseFailed ? 0 : KeyOf(ofCase);
        for (std::size_t height : heights) {
          // The entry may still hold values of an earlier summary, because resize keeps the old
          // elements. That is why the failed flag and the load are assigned in both branches below
          // and not left to defaults.
          SummaryEntry& e = summary.entries[used++];
          e.ofCase = index;
          e.height = static_cast<std::uint32_t>(height);
          // Walls and projections take the wall heights, the last of which H may have been added.
          e.addedHeight =
              roof == nullptr && summary.heightAdded && height + 1 == summary.wallHeights.size();
          if (caseFailed || summary.heights[height].failure) {
            e.failed = true;
            e.wk = std::numeric_limits<double>::quiet_NaN();
          } else {
            const Load& load = LoadAt(key, ofCase, height);
            e.failed = load.failed;
            e.wk = load.wk;
          }
        }
      }
    }
  }
};

// Repeats the comparison that left the zone out, with the numbers of this direction. edgeDistance
// is E: for E = 30 m the notes give E/5 = 6 m or E/10 = 3 m, set against the side wall's length,
// half the roof's depth or the whole of it.
std::string LeftOutNote(const ZoneSummary& s, const c12::DirectionZones& d,
                        const c12::LeftOutZone& left) {
  const std::string direction = DirectionLabel(s, d.direction);
  const std::string zone = c12::ZoneLabel(left.zone);
  switch (left.reason) {
    case c12::LeftOutReason::kSideWallWithinEdgeZone:
      return Fill(_("{direction}: {zone} is left out: E/5 = {fifth} m ≥ the side wall's length "
                    "{length} m; Sa takes the whole side wall"),
                  {{"direction", direction},
                   {"zone", zone},
                   {"fifth", LengthText(d.edgeDistance / 5.0)},
                   {"length", LengthText(d.alongWindDepth)}});
    case c12::LeftOutReason::kEdgeStripReachesRidge:
      return Fill(_("{direction}: {zone} is left out: E/10 = {tenth} m ≥ half the roof's depth "
                    "{half} m; Ra and Rb reach the ridge"),
                  {{"direction", direction},
                   {"zone", zone},
                   {"tenth", LengthText(d.edgeDistance / 10.0)},
                   {"half", LengthText(d.alongWindDepth / 2.0)}});
    case c12::LeftOutReason::kRidgeStripReachesEdge:
      return Fill(
          _("{direction}: {zone} is left out: the strip Rd, E/10 = {tenth} m beyond the "
            "middle, reaches the leeward edge; Rd takes the rest of the roof"),
          {{"direction", direction}, {"zone", zone}, {"tenth", LengthText(d.edgeDistance / 10.0)}});
    case c12::LeftOutReason::kEdgeStripCoversRoof:
      return Fill(_("{direction}: {zone} is left out: E/10 = {tenth} m ≥ the roof's depth "
                    "{depth} m; Ra and Rb cover the roof"),
                  {{"direction", direction},
                   {"zone", zone},
                   {"tenth", LengthText(d.edgeDistance / 10.0)},
                   {"depth", LengthText(d.alongWindDepth)}});
  }
  return {};
}

// "0.6 × (−1.4) = −0.84 (Sa)": one place's μsi worked.
std::string OpeningRuleText(const c12::InternalPressureRule& rule) {
  return Fill(_("μsi = {factor} × ({musl}) = {musi} ({zone})"),
              {{"factor", Coefficient(rule.openingFactor)},
               {"musl", Coefficient(rule.openingWallCoefficient)},
               {"musi", Coefficient(rule.openingInternal)},
               {"zone", ZoneName(rule.openingWall)}});
}

// Each direction's μsi with its derivation: the opening's place and band.
std::vector<std::string> OpeningNotes(const ZoneSummary& s) {
  // Reads s.opening without a check: the caller must have made sure that there is an opening and
  // that its band is not the closed one. The openings of all directions must be worked already.
  std::vector<std::string> notes;
  const Inputs2012::DominantOpening& o = *s.opening;
  // The first note names a single factor for the whole building. The rules are all built from the
  // same ratio, so it is read from the first slot's suction rule.
  const c12::InternalPressureRule& any = s.openings.front().suction;
  // Three wordings by what is known of the place: no façade named, a façade with the centre's
  // distance, or a façade alone. The distance is looked at only when a façade is given.
  const std::string where =
      !o.place.facade ? _("in a wall not named: each case takes the place that is worst for it")
      : o.place.from
          ? Fill(_("in {facade}, its centre {from} m from the façade's left end seen from outside"),
                 {{"facade", FacadeName(s, *o.place.facade)}, {"from", LengthText(*o.place.from)}})
          : Fill(_("in {facade}, its place along the façade not given: each case takes the place "
                   "that is worst for it"),
                 {{"facade", FacadeName(s, *o.place.facade)}});
  notes.push_back(Fill(_("a dominant opening of ratio {ratio} {where}: the ratio lies in the band "
                         "of μsi = {factor} μsl, μsl the external coefficient at the opening's "
                         "place ({clause})"),
                       {{"ratio", Number(o.ratio)},
                        {"where", where},
                        {"factor", Coefficient(any.openingFactor)},
                        {"clause", ReferenceText(calc::Clause::kDominantOpening)}}));
  for (const c12::DirectionZones& d : s.zones.directions) {
    const DirectionOpening& opening = s.openings[static_cast<std::size_t>(d.direction)];
    std::string places;
    for (c12::Zone zone : opening.zones) {
      places += (places.empty() ? "" : _(" or ")) + ZoneName(zone);
    }
    // With a single possible place both load cases take its rule, and one derivation covers them.
    // When the worst places differ, the note shows the derivation for suction and for pressure
    // separately.
    const bool one = opening.suction.openingWall == opening.pressure.openingWall;
    notes.push_back(
        one ? Fill(_("{direction}: the opening lies in {places}: {rule}"),
                   {{"direction", DirectionLabel(s, d.direction)},
                    {"places", places},
                    {"rule", OpeningRuleText(opening.suction)}})
            : Fill(_("{direction}: the opening may lie in {places}: suction cases take {suction}, "
                     "pressure cases {pressure}"),
                   {{"direction", DirectionLabel(s, d.direction)},
                    {"places", places},
                    {"suction", OpeningRuleText(opening.suction)},
                    {"pressure", OpeningRuleText(opening.pressure)}}));
  }
  return notes;
}

// Only reads the summary, so it has to run after the zones, the added height, the openings and the
// member areas are set. The order of the push_back calls is the order the reader sees: plan and
// heights, roof, zones left out, opening, projections, members.
std::vector<std::string> NotesOf(const ZoneSummary& s) {
  std::vector<std::string> notes;
  const c12::Building& b = s.zones.building;
  notes.push_back(
      Fill(_("the façades clockwise in plan: {b1} and {b2} of length B = {b} m, {d1} and {d2} of "
             "length D = {d} m; the wind is taken perpendicular to each façade in turn: the "
             "façade it strikes windward, the opposite one leeward, the other two side walls "
             "with Sa at their windward end"),
           {{"b1", FacadeName(s, c12::Facade::kB1)},
            {"b2", FacadeName(s, c12::Facade::kB2)},
            {"d1", FacadeName(s, c12::Facade::kD1)},
            {"d2", FacadeName(s, c12::Facade::kD2)},
            {"b", LengthText(b.width)},
            {"d", LengthText(b.depth)}}));
  notes.push_back(
      Fill(_("walls and projections are calculated at the wall heights and at the building's "
             "height H = {h} m, roof zones at H"),
           {{"h", LengthText(b.height)}}));
  if (s.heightAdded) {
    notes.push_back(Fill(_("z = H = {h} m is added to the heights given (marked *): walls are "
                           "checked at their top too"),
                         {{"h", Number(b.height)}}));
  }
  if (b.roof == c12::RoofKind::kGable) {
    notes.push_back(
        Fill(_("with the wind on {d1} or {d2} the wind runs along the ridge: the double-pitch "
               "roof takes the α ≤ 5 column for all its zones ({table}, note 4 for Ra and Rb near "
               "the gables)"),
             {{"d1", FacadeName(s, c12::Facade::kD1)},
              {"d2", FacadeName(s, c12::Facade::kD2)},
              {"table", ReferenceText(calc::Clause::kLocalShape)}}));
  } else if (b.roof == c12::RoofKind::kMono) {
    notes.push_back(Fill(
        _("single-slope roof, high side along {b1}: with the wind on {b1} it is calculated with "
          "the wind against its high side (item 3 of {table}), on {b2} against its low side (a "
          "windward slope: item 2's Ra, Rb and Rc, both signs); with the wind on {d1} or {d2}, "
          "along its high side, which the table does not give, it takes the α ≤ 5 column of the "
          "double-pitch roof as for the wind along a ridge (note 4), laid out as a flat roof"),
        {{"b1", FacadeName(s, c12::Facade::kB1)},
         {"b2", FacadeName(s, c12::Facade::kB2)},
         {"d1", FacadeName(s, c12::Facade::kD1)},
         {"d2", FacadeName(s, c12::Facade::kD2)},
         {"table", ReferenceText(calc::Clause::kLocalShape)}}));
  }
  for (const c12::DirectionZones& d : s.zones.directions) {
    for (const c12::LeftOutZone& left : d.wallsLeftOut) notes.push_back(LeftOutNote(s, d, left));
    for (const c12::RoofZones& roof : d.roofCases) {
      for (const c12::LeftOutZone& left : roof.leftOut) notes.push_back(LeftOutNote(s, d, left));
    }
  }
  // A closed band has no place and no factor to derive, so such an opening adds no notes.
  if (s.opening && s.opening->band != c12::OpeningBand::kClosed) {
    const std::vector<std::string> opening = OpeningNotes(s);
    notes.insert(notes.end(), opening.begin(), opening.end());
  }
  notes.push_back(Fill(_("projections: μsl is a net value for both faces; no area reduction and "
                         "no internal pressure apply ({clause})"),
                       {{"clause", ReferenceText(calc::Clause::kProjections)}}));
  if (!s.memberAreas.empty()) {
    std::string areas;
    for (const std::string& area : s.memberAreaTexts) {
      areas += (areas.empty() ? "" : ", ") + area;
    }
    notes.push_back(
        Fill(_("panels take μsl unreduced; members take the area reduction for A = "
               "{area} m² ({clause})"),
             {{"area", areas}, {"clause", ReferenceText(calc::Clause::kAreaReduction)}}));
  } else {
    notes.push_back(_("members are not calculated: --member-area not given"));
  }
  return notes;
}

// Strict comparisons keep the first of equal loads, so the order of the entries decides ties.
// Loads of 0.8, 1.2, −1.5 and 1.2 in entries 0 to 3 give pressure = 1 and suction = 2. A load of
// exactly zero and a failed entry count for neither side.
void Consider(const ZoneSummary& s, std::size_t index, GoverningLine& line) {
  const SummaryEntry& e = s.entries[index];
  if (e.failed) return;
  const double wk = e.wk;
  if (wk > 0.0 && (!line.pressure || wk > s.entries[*line.pressure].wk)) {
    line.pressure = index;
  }
  if (wk < 0.0 && (!line.suction || wk < s.entries[*line.suction].wk)) {
    line.suction = index;
  }
}

// Lays out every possible line in a fixed order, finds for each case which lines it belongs to,
// then walks the entries once and keeps the lines that had any. The lines hold indices into
// s.entries, so the entries must not be reordered afterwards.
void AddGoverning(ZoneSummary& s) {
  const std::size_t elements = 1 + s.memberAreas.size();
  // The lines in their order, each element's after the other: each façade, each roof zone, the
  // projections, the whole building.
  constexpr c12::Zone kRoofZones[] = {c12::Zone::kRoofA, c12::Zone::kRoofB, c12::Zone::kRoofC,
                                      c12::Zone::kRoofD, c12::Zone::kRoofE};
  constexpr std::size_t kFacadeGroups = 4, kRoofGroups = 5;
  constexpr std::size_t kProjectionsGroup = kFacadeGroups + kRoofGroups;
  constexpr std::size_t kBuildingGroup = kProjectionsGroup + 1;
  std::vector<GoverningLine> lines;
  lines.reserve((kBuildingGroup + 1) * elements);
  auto add = [&lines, elements](std::optional<Part> part, std::optional<c12::Facade> facade,
                                std::optional<c12::Zone> zone) {
    for (std::size_t element = 0; element < elements; ++element) {
      GoverningLine& line = lines.emplace_back();
      line.part = part;
      line.facade = facade;
      line.zone = zone;
      line.element = element == 0 ? Element::kPanel : Element::kMember;
      line.member = element == 0 ? 0 : element - 1;
    }
  };
  // These four calls must add the groups in the order of the group numbers above, since the cases
  // reach their line by arithmetic and not by a search.
  for (c12::Facade facade : c12::kFacades) add(Part::kFacade, facade, std::nullopt);
  for (c12::Zone zone : kRoofZones) add(Part::kRoof, std::nullopt, zone);
  add(Part::kProjections, std::nullopt, std::nullopt);
  add(std::nullopt, std::nullopt, std::nullopt);
  // The lines each case counts for: its part's and the whole building's (none for an element
  // without a line).
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  struct LinesOfCase {
    std::size_t part = kNone;
    std::size_t building = kNone;
  };
  std::vector<LinesOfCase> linesOf(s.cases.size());
  for (std::size_t c = 0; c < s.cases.size(); ++c) {
    const SummaryCase& e = s.cases[c];
    const std::size_t element = e.element == Element::kPanel ? 0 : 1 + e.member;
    if (element >= elements) continue;  // no such line
    std::optional<std::size_t> group;
    switch (e.part) {
      case Part::kFacade:
        for (std::size_t f = 0; f < kFacadeGroups; ++f) {
          if (c12::kFacades[f] == e.facade) group = f;
        }
        break;
      case Part::kRoof:
        for (std::size_t z = 0; z < kRoofGroups; ++z) {
          if (kRoofZones[z] == e.zone) group = kFacadeGroups + z;
        }
        break;
      case Part::kProjections:
        group = kProjectionsGroup;
        break;
    }
    // When no façade or roof zone matched, the part's line stays kNone and the case still counts
    // for the whole building.
    if (group) linesOf[c].part = *group * elements + element;
    linesOf[c].building = kBuildingGroup * elements + element;
  }
  // One walk over the entries: each counts for its part's line and for the whole building's.
  std::vector<char> any(lines.size(), 0);
  for (std::size_t i = 0; i < s.entries.size(); ++i) {
    const LinesOfCase& of = linesOf[s.entries[i].ofCase];
    for (const std::size_t line : {of.part, of.building}) {
      if (line == kNone) continue;
      // Set for a failed entry too. A line whose entries all failed is therefore kept, with
      // neither pressure nor suction, while a line without entries, such as a roof zone this
      // building lacks, is dropped.
      any[line] = 1;
      Consider(s, i, lines[line]);
    }
  }
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (any[line]) s.governing.push_back(lines[line]);
  }
}

// Whether the steps of the heights `s` holds are those of the wall heights it now has, for the
// inputs of `request`.
bool SameHeightSteps(const ZoneSummary& s, const SheetRequest& request) {
  // A new summary holds no heights yet while its list has at least H, so it ends here with false.
  // The same heights in another order also count as different, because steps and heights are
  // matched by index.
  if (s.heights.size() != s.wallHeights.size()) return false;
  for (std::size_t i = 0; i < s.heights.size(); ++i) {
    if (!SameBits(s.heights[i].z, s.wallHeights[i])) return false;
  }
  // Compares the request stored with the steps, so it must be called before s.request is replaced.
  // An input that steps 1–3 come to read has to be added to this comparison, or an edit of it
  // would leave the old steps in place.
  const Inputs2012& was = s.request.code2012;
  const Inputs2012& is = request.code2012;
  const bool sameHill = was.hill.has_value() == is.hill.has_value() &&
                        (!is.hill || (was.hill->kind == is.hill->kind &&
                                      SameBits(was.hill->height, is.hill->height) &&
                                      SameBits(was.hill->slope, is.hill->slope)));
  return s.request.inputs.category == request.inputs.category &&
         SameBits(was.terrain, is.terrain) && sameHill;
}

}  // namespace

bool ZoneSummary::AnyFailed() const {
  for (const SummaryEntry& e : entries) {
    if (e.failed) return true;
  }
  return false;
}

Row ZoneSummary::RowOf(const SummaryEntry& e) const {
  Row row;
  // Works from the request kept in the summary, and writes the height's texts anew at each call.
  // For many rows SummaryRows::Of does the same but keeps the texts of each height.
  CalculateRow2012(request, CaseOf(e).ofCase, RowAtHeightOf(request, heights[e.height]), row);
  return row;
}

SummaryRows::SummaryRows(const ZoneSummary& summary)
    : summary_(summary), heights_(summary.heights.size()) {}

// The row returned is one object used again: the next call writes over it, so a caller that needs
// two rows at once has to copy. The texts of a height are made when its first entry is asked for
// and kept for the later ones.
const Row& SummaryRows::Of(const SummaryEntry& e) {
  std::optional<RowAtHeight>& height = heights_[e.height];
  if (!height) height = RowAtHeightOf(summary_.request, summary_.heights[e.height]);
  CalculateRow2012(summary_.request, summary_.CaseOf(e).ofCase, *height, row_, &texts_);
  return row_;
}

// Without a direction the opening may lie in any of the four wall zones; with one, in the zones
// its place allows there. For a closed band both cases take the closed building's rule and zones
// stays empty.
DirectionOpening OpeningIn(const Inputs2012::DominantOpening& opening,
                           const c12::DirectionZones* direction) {
  DirectionOpening d;
  if (opening.band == c12::OpeningBand::kClosed) {
    d.suction = d.pressure = c12::ClosedBuilding();
    return d;
  }
  d.zones = direction != nullptr
                ? c12::OpeningZonesIn(*direction, opening.place)
                : std::vector<c12::Zone>{c12::Zone::kWindward, c12::Zone::kSideEdge,
                                         c12::Zone::kSide, c12::Zone::kLeeward};
  std::vector<c12::InternalPressureRule> rules;
  for (c12::Zone zone : d.zones) {
    rules.push_back(c12::BuildingWithDominantOpening(opening.ratio, zone));
  }
  // The net coefficient is μsl − μsi, so the worst place depends on the case: μsi = 0.6 turns a
  // suction of −1.4 into −2.0, while μsi = −0.84 turns a pressure of 1.0 into 1.84. One list of
  // rules is therefore judged twice.
  d.suction = c12::UnfavourableRule(rules, c12::LoadCase::kSuction);
  d.pressure = c12::UnfavourableRule(rules, c12::LoadCase::kPressure);
  return d;
}

ZoneSummary CalculateZoneSummary(const SheetRequest& request) {
  ZoneSummary s;
  CalculateZoneSummary(request, s);
  return s;
}

// The order matters: the zones and wall heights come first, then the openings and the height
// steps, then the cases with their loads, and last the governing lines and notes, which read all
// of these. `s` may be new or hold an earlier summary.
void CalculateZoneSummary(const SheetRequest& request, ZoneSummary& s) {
  // Everything starts afresh; the entries' storage is used again.
  s.heightAdded = false;
  s.openings = {};
  s.governing.clear();
  s.zones = c12::ZonesOf(request.code2012.building);
  s.facadeNames = request.inputs.facadeNames;
  s.memberAreas = request.code2012.memberAreas;
  s.memberAreaTexts = request.inputs.memberAreaTexts;
  s.hasMembers = !s.memberAreas.empty();
  const double h = request.code2012.building.height;
  s.wallHeights = request.heights;
  // H is looked for by exact equality and appended at the end, where Adder expects an added
  // height. Heights 10 and 20 with H = 24 become 10, 20, 24 and heightAdded is set; with H = 20
  // the list stays as given.
  if (std::find(s.wallHeights.begin(), s.wallHeights.end(), h) == s.wallHeights.end()) {
    s.wallHeights.push_back(h);
    s.heightAdded = true;
  }
  s.opening = request.code2012.opening;
  if (s.opening) {
    for (const c12::DirectionZones& d : s.zones.directions) {
      s.openings[static_cast<std::size_t>(d.direction)] = OpeningIn(*s.opening, &d);
    }
  }
  // Steps 1–3 of every wall height (H among them, the roof's height) once, their texts left
  // to the rows a reader asks for. They depend on the category, the terrain, the hill and the
  // height alone: a summary written over one with the same keeps them (an edit of w0, of a
  // coefficient or of the building's plan).
  if (!SameHeightSteps(s, request)) {
    s.heights.clear();
    s.heights.reserve(s.wallHeights.size());
    for (double z : s.wallHeights) s.heights.push_back(HeightStepsOf(request, z));
  }
  // Stored only now because SameHeightSteps above needs the earlier request. From here on the rows
  // are written from this copy.
  s.request = request;
  std::vector<std::size_t> wallHeights(s.wallHeights.size());
  for (std::size_t i = 0; i < wallHeights.size(); ++i) wallHeights[i] = i;
  // Relies on H being in the list, which the step above sees to. Roof zones take this single
  // index, walls and projections take all of them.
  const std::vector<std::size_t> atHeight = {static_cast<std::size_t>(
      std::find(s.wallHeights.begin(), s.wallHeights.end(), h) - s.wallHeights.begin())};
  Adder adder(request, s);
  // Run twice, once to count and once to write, so it must visit the same zones with the same
  // heights both times. Its order is the order of the cases and entries, and so decides which of
  // two equal loads governs.
  auto addAll = [&]() {
    for (const c12::DirectionZones& d : s.zones.directions) {
      // The walls façade by façade: windward, the two side walls (Sa, Sb on each), leeward.
      auto addWalls = [&](c12::Face face, c12::Facade facade) {
        for (const c12::BuildingZone& wall : d.walls) {
          if (wall.face == face) adder.Add(d, wall, Part::kFacade, facade, nullptr, wallHeights);
        }
      };
      addWalls(c12::Face::kWindwardWall, d.windward);
      // A side-wall zone is added once for each of the two side façades, so each façade gets its
      // own cases and can have its own governing entry.
      for (c12::Facade side : d.sides) addWalls(c12::Face::kSideWalls, side);
      addWalls(c12::Face::kLeewardWall, d.leeward);
      for (const c12::RoofZones& roof : d.roofCases) {
        for (const c12::BuildingZone& zone : roof.zones) {
          adder.Add(d, zone, Part::kRoof, d.windward, &roof, atHeight);
        }
      }
      // The windward façade is passed just to fill the field; neither the label nor the governing
      // line of projections reads it.
      adder.Add(d, d.projection, Part::kProjections, d.windward, nullptr, wallHeights);
    }
  };
  adder.FindLoadHeights();
  // Counted first, so that the cases and entries are placed once.
  adder.counting = true;
  addAll();
  s.cases.clear();
  s.cases.reserve(adder.cases);
  // Resized without clearing, so a summary written over an earlier one keeps its storage; Add then
  // overwrites the entries from index 0 upwards.
  s.entries.resize(adder.count);
  adder.counting = false;
  addAll();
  AddGoverning(s);
  s.notes = NotesOf(s);
}

std::string FacadeName(const ZoneSummary& s, c12::Facade facade) {
  return s.facadeNames[IndexOf(facade)];
}

std::string DirectionLabelOf(const std::string& facadeName) {
  return Fill(_("wind on {facade}"), {{"facade", facadeName}});
}

std::string DirectionLabel(const ZoneSummary& s, c12::WindDirection direction) {
  return DirectionLabelOf(FacadeName(s, c12::WindwardFacade(direction)));
}

// `facade` is read for a façade part alone; for the roof and the projections any value will do.
std::string PartLabel(const ZoneSummary& s, Part part, c12::Facade facade) {
  switch (part) {
    case Part::kFacade:
      return FacadeName(s, facade);
    case Part::kRoof:
      return _("roof");
    case Part::kProjections:
      break;
  }
  return _("projections");
}

std::string ElementLabel(const ZoneSummary& s, Element element, std::size_t member) {
  if (element == Element::kPanel) return _("panel");
  // A member index without an area text makes at() throw; for a panel the index is not looked at.
  return Fill(_("member, A = {area} m²"), {{"area", s.memberAreaTexts.at(member)}});
}

std::string LoadCaseLabel(c12::LoadCase loadCase) {
  return loadCase == c12::LoadCase::kSuction ? _("suction") : _("pressure");
}

std::string RoofWindLabel(c12::RoofWind wind) {
  switch (wind) {
    case c12::RoofWind::kFlatRoof:
      return _("flat roof");
    case c12::RoofWind::kAcrossRidge:
      return _("across the ridge");
    case c12::RoofWind::kAlongRidge:
      return _("along the ridge (α ≤ 5 column)");
    case c12::RoofWind::kAgainstHighSide:
      return _("against the high side");
    case c12::RoofWind::kAgainstLowSide:
      break;
  }
  return _("against the low side");
}

std::string GoverningLabel(const ZoneSummary& s, const GoverningLine& line) {
  // From the narrowest to the widest: roof lines have both a zone and a part, façade lines both a
  // façade and a part. Testing the part first would give all five roof zones the same label. The
  // element is not in the label, so the panel's and the members' lines of one group share it.
  if (line.zone) return c12::ZoneLabel(*line.zone);
  if (line.facade) return FacadeName(s, *line.facade);
  if (line.part) return PartLabel(s, *line.part, c12::Facade::kB1);
  return _("whole building");
}

std::string LengthText(double metres) {
  std::string text = AtMostDecimals(calc::NumberToText(metres), 4);
  const std::size_t point = text.find_first_of(".,");
  // Drops trailing zeros and then a bare separator: "12.50" becomes "12.5" and "24.00" becomes
  // "24". A whole number such as "100" has no separator and keeps its zeros, and a text with an
  // exponent is left alone, since its last zeros may belong to the exponent.
  if (point != std::string::npos && text.find_first_of("eE") == std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.size() == point + 1) text.pop_back();
  }
  return text;
}

std::string SizeText(const std::vector<c12::Rectangle>& rectangles) {
  // The size is that of the first rectangle, with the number of rectangles in front when there are
  // several: two rectangles of 4 m by 12 m give "2 × 4 × 12". No rectangles give an empty text.
  if (rectangles.empty()) return {};
  const c12::Rectangle& r = rectangles.front();
  std::string size = LengthText(r.x1 - r.x0) + " × " + LengthText(r.y1 - r.y0);
  if (rectangles.size() > 1) size = std::to_string(rectangles.size()) + " × " + size;
  return size;
}

const char* DirectionKey(c12::WindDirection direction) {
  // The keys are plain literals that do not pass through _(), so they stay the same in every
  // language, unlike the text of DirectionLabel.
  switch (direction) {
    case c12::WindDirection::kOnB1:
      return "wind_on_b1";
    case c12::WindDirection::kOnD1:
      return "wind_on_d1";
    case c12::WindDirection::kOnB2:
      return "wind_on_b2";
    case c12::WindDirection::kOnD2:
      return "wind_on_d2";
  }
  return "wind_on_b1";
}

const char* PartKey(Part part) {
  switch (part) {
    case Part::kFacade:
      return "facade";
    case Part::kRoof:
      return "roof";
    case Part::kProjections:
      break;
  }
  return "projections";
}

const char* ElementKey(Element element) {
  return element == Element::kPanel ? "panel" : "member";
}

const char* LoadCaseKey(c12::LoadCase loadCase) {
  return loadCase == c12::LoadCase::kSuction ? "suction" : "pressure";
}

const char* RoofWindKey(c12::RoofWind wind) {
  switch (wind) {
    case c12::RoofWind::kFlatRoof:
      return "flat";
    case c12::RoofWind::kAcrossRidge:
      return "across_ridge";
    case c12::RoofWind::kAlongRidge:
      return "along_ridge";
    case c12::RoofWind::kAgainstHighSide:
      return "against_high_side";
    case c12::RoofWind::kAgainstLowSide:
      break;
  }
  return "against_low_side";
}

std::string GoverningKey(const GoverningLine& line) {
  // Tests in the same order as GoverningLabel, but gives a façade by its identifier and not by the
  // name in the summary. Lines of one group that differ in element alone have the same key, so a
  // caller must tell them apart by element and member.
  if (line.zone) return c12::ZoneLabel(*line.zone);
  if (line.facade) return c12::FacadeId(*line.facade);
  if (line.part) return PartKey(*line.part);
  return "building";
}

// A zone's name in the tables: the code's label, the walls and projections in words.
std::string ZoneName(calc::code2012::Zone zone) {
  switch (zone) {
    case calc::code2012::Zone::kWindward:
      return _("windward");
    case calc::code2012::Zone::kLeeward:
      return _("leeward");
    case calc::code2012::Zone::kProjection:
      return _("projection");
    // The other zones keep the label ZoneLabel gives, which is not passed through _() here.
    default:
      return calc::code2012::ZoneLabel(zone);
  }
}

}  // namespace sheet
