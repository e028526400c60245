// SPDX-License-Identifier: GPL-2.0-or-later
// The zone summary (--zones): every zone of Table 8.3.3 laid out on one building, for the wind
// perpendicular to each of its four façades, each case the zone's cell has, for panels and each
// member area, and the governing values of each façade and roof zone.
//
// Every value is a row of CalculateRow2012, the calculation of a single preset, so that the
// summary gives for a zone, case and height exactly what the single-preset mode gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/building_zones.h"
#include "sheet/model/sheet.h"

namespace sheet {

// A panel is loaded by the wind directly and takes μsl unreduced; a member carries the panels
// of its tributary area and takes the area reduction of 8.3.4.
enum class Element { kPanel, kMember };

// What a zone lies on: one of the four façades (its walls), the roof or the projections.
enum class Part { kFacade, kRoof, kProjections };

// A zone's rectangles, held once for all its entries (a tall building has thousands of entries
// per zone) and read as the vector they are.
class ZoneRectangles {
 public:
  using Rectangles = std::vector<calc::code2012::Rectangle>;
  ZoneRectangles() = default;
  explicit ZoneRectangles(Rectangles rectangles)
      : rectangles_(std::make_shared<const Rectangles>(std::move(rectangles))) {}
  const Rectangles& Get() const { return rectangles_ ? *rectangles_ : Empty(); }
  operator const Rectangles&() const { return Get(); }  // NOLINT: read as the vector
  Rectangles::const_iterator begin() const { return Get().begin(); }
  Rectangles::const_iterator end() const { return Get().end(); }
  bool empty() const { return Get().empty(); }
  std::size_t size() const { return Get().size(); }
  const calc::code2012::Rectangle& front() const { return Get().front(); }
  const calc::code2012::Rectangle& operator[](std::size_t i) const { return Get()[i]; }

 private:
  static const Rectangles& Empty() {
    static const Rectangles none;
    return none;
  }
  std::shared_ptr<const Rectangles> rectangles_;
};

// One zone in one case, for one element: what its entries at each height share.
struct SummaryCase {
  calc::code2012::WindDirection direction = calc::code2012::WindDirection::kOnB1;
  double edgeDistance = 0.0;  // E, m
  Part part = Part::kFacade;
  calc::code2012::Facade facade = calc::code2012::Facade::kB1;  // the wall's façade (kFacade)
  calc::code2012::Zone zone = calc::code2012::Zone::kWindward;
  ZoneRectangles rectangles;  // in the frame of the zone's face
  // The roof case a roof zone belongs to; absent for walls and projections.
  std::optional<calc::code2012::RoofWind> roofWind;
  calc::code2012::RoofCase lookup;  // what its coefficients were taken with (roof zones)
  double heightToDepth = 0.0;       // H / L of the direction
  calc::code2012::LoadCase loadCase = calc::code2012::LoadCase::kSuction;
  bool twoValued = false;  // the cell gives both signs
  Element element = Element::kPanel;
  std::size_t member = 0;  // a member's area: its index in ZoneSummary::memberAreas
  // With a dominant opening: the wall zone it lies in for this case (the worse of its places).
  std::optional<calc::code2012::Zone> openingZone;
  ZoneCase zoneCase;  // what the rows were calculated for
  RowOfCase ofCase;   // the part of each row that depends on the case alone
};

// One zone in one case, for one element, at one height: where to find what it shares, and the
// numbers the summary needs itself. Its row, every value with its text, notes and failure, is
// written when a reader asks (ZoneSummary::RowOf, SummaryRows).
struct SummaryEntry {
  std::uint32_t ofCase = 0;  // its index in ZoneSummary::cases
  std::uint32_t height = 0;  // its index in ZoneSummary::wallHeights (roof zones: H's)
  double wk = 0.0;           // the load of its row; NaN when the row failed
  bool failed = false;       // its row is an error
  bool addedHeight = false;  // z = H, added to the wall heights given
};

// The largest positive and the most negative wk of a part, for one element: indices into the
// entries, absent when no entry of that sign exists.
struct GoverningLine {
  std::optional<Part> part;                      // absent for the whole building
  std::optional<calc::code2012::Facade> facade;  // a façade's line
  std::optional<calc::code2012::Zone> zone;      // a roof zone's line
  Element element = Element::kPanel;
  std::size_t member = 0;  // the member area's index
  std::optional<std::size_t> pressure;
  std::optional<std::size_t> suction;
};

// Where a dominant opening lies for one wind direction, and the μsi each case takes.
struct DirectionOpening {
  std::vector<calc::code2012::Zone> zones;        // the wall zones it may lie in
  calc::code2012::InternalPressureRule suction;   // the rule of the suction cases
  calc::code2012::InternalPressureRule pressure;  // the rule of the pressure cases
};

struct ZoneSummary {
  calc::code2012::BuildingZones zones;
  std::array<std::string, 4> facadeNames;  // B1, D1, B2, D2 or the project's own names
  std::vector<double> memberAreas;         // m², each a member of its own
  std::vector<std::string> memberAreaTexts;
  std::vector<double> wallHeights;  // the heights given, then H when it was not among them
  bool heightAdded = false;         // H was added
  // A dominant opening above the closed building's ratio: each direction's place and μsi.
  std::optional<Inputs2012::DominantOpening> opening;
  std::array<DirectionOpening, 4> openings;
  std::vector<SummaryCase> cases;     // by direction, then zone, case, element
  std::vector<SummaryEntry> entries;  // by direction, then zone, case, element, height
  // The request the rows are calculated for, and steps 1–3 of each wall height (numbers only:
  // a row writes the texts of its height when it is written).
  SheetRequest request;
  std::vector<HeightSteps> heights;
  std::vector<GoverningLine> governing;  // each façade, each roof zone, projections, then the
                                         // whole building; panels before members
  std::vector<std::string> notes;        // in the user's language
  bool hasMembers = false;               // --member-area was given
  bool AnyFailed() const;
  const SummaryCase& CaseOf(const SummaryEntry& e) const { return cases[e.ofCase]; }
  // The height of an entry's row, m.
  double HeightOf(const SummaryEntry& e) const { return wallHeights[e.height]; }
  // The entry's row as the single-preset sheet gives it (CalculateRow2012), texts and notes
  // included. A reader of many rows writes them with SummaryRows.
  Row RowOf(const SummaryEntry& e) const;
};

// Writes the rows of one summary's entries for a reader that walks many of them: each height's
// texts and each load's text written once.
class SummaryRows {
 public:
  explicit SummaryRows(const ZoneSummary& summary);
  // The entry's row; it stays valid until the next call.
  const Row& Of(const SummaryEntry& e);

 private:
  const ZoneSummary& summary_;
  std::vector<std::optional<RowAtHeight>> heights_;  // written on first use
  NumberTexts texts_;
  Row row_;
};

// Where `opening` lies for the wind of `direction` and the rule each case takes. Without a
// direction (one zone's sheet without a building) the opening may lie in any wall zone.
DirectionOpening OpeningIn(const Inputs2012::DominantOpening& opening,
                           const calc::code2012::DirectionZones* direction);

// The summary of the building of `request` (inputs.zones). Raises calc::Exception when the
// building cannot be laid out (the command line checks its inputs first).
ZoneSummary CalculateZoneSummary(const SheetRequest& request);
// The same summary written over `summary`, whatever it held, its entries' storage used again.
void CalculateZoneSummary(const SheetRequest& request, ZoneSummary& summary);

// The direction's and the façades' labels, in the user's language, with the façades' names.
std::string FacadeName(const ZoneSummary& s, calc::code2012::Facade facade);
std::string DirectionLabel(const ZoneSummary& s, calc::code2012::WindDirection direction);
// "wind on {facade}" for a façade named as given.
std::string DirectionLabelOf(const std::string& facadeName);
std::string PartLabel(const ZoneSummary& s, Part part, calc::code2012::Facade facade);
// "panel", or "member, A = 6 m²".
std::string ElementLabel(const ZoneSummary& s, Element element, std::size_t member);
std::string LoadCaseLabel(calc::code2012::LoadCase loadCase);
std::string RoofWindLabel(calc::code2012::RoofWind wind);
// A part's or roof zone's name in the governing table.
std::string GoverningLabel(const ZoneSummary& s, const GoverningLine& line);
// A zone's size in metres: "8 × 60" for one rectangle, "2 × 10 × 4" for Ra's two corners.
std::string SizeText(const std::vector<calc::code2012::Rectangle>& rectangles);
// A length in metres as a reader writes it: at most 4 decimals, no trailing zeros ("0.8").
std::string LengthText(double metres);

// Stable English keys for CSV and JSON.
const char* DirectionKey(calc::code2012::WindDirection direction);
const char* PartKey(Part part);
const char* ElementKey(Element element);
const char* LoadCaseKey(calc::code2012::LoadCase loadCase);
const char* RoofWindKey(calc::code2012::RoofWind wind);
std::string GoverningKey(const GoverningLine& line);

// A zone's name in tables and drawings: the code's label (Sa, Ra …), the walls and projections
// in words, in the user's language.
std::string ZoneName(calc::code2012::Zone zone);

}  // namespace sheet
