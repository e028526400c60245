// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/input_lines.h"

#include <algorithm>
#include <cctype>

#include "calc/category.h"
#include "calc/code_constants.h"
#include "calc/number_text.h"
#include "calc/shape_presets.h"
#include "calc/wind_load_2012.h"
#include "sheet/model/choices.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"

namespace sheet {

namespace {

namespace c12 = calc::code2012;

}  // namespace

std::string RoofKindWord(std::string_view word) {
  const auto* choice = ChoiceNamed(kRoofChoices, word);
  return choice != nullptr ? std::string(_(choice->display)) : std::string(word);
}

std::string LoadCaseWord(std::string_view word) {
  const auto* choice = ChoiceNamed(kSignChoices, word);
  return choice != nullptr ? std::string(_(choice->display)) : std::string(word);
}

std::string CategoryMeaning(std::int32_t category, Code code) {
  // As each edition words them: GB 50009-2012 8.2.1 no longer counts suburbs in category B.
  static const char* const kMeanings2012[calc::kCategoryCount] = {
      N_("sea surface, islands, coasts, lake shores and deserts"),
      N_("fields, villages, forests, hills and sparsely built towns"),
      N_("cities with dense buildings"),
      N_("cities with dense and tall buildings"),
  };
  static const char* const kMeanings2001[calc::kCategoryCount] = {
      N_("sea surface, islands, coasts, lake shores and deserts"),
      N_("fields, villages, forests, hills, sparsely built small towns and suburbs"),
      N_("cities with dense buildings"),
      N_("cities with dense and tall buildings"),
  };
  const auto& meanings = code == Code::k2001 ? kMeanings2001 : kMeanings2012;
  return _(meanings[calc::CategoryIndex(category)]);
}

std::string PresetWords(Code code, const std::string& name) {
  if (code == Code::k2001) {
    for (const calc::ShapePreset& p : calc::ShapePresets()) {
      if (name == p.name) return _(p.meaning);
    }
  } else {
    for (const calc::code2012::LocalPreset& p : calc::code2012::LocalPresets()) {
      if (name == p.name) return _(p.meaning);
    }
  }
  return name;
}

std::string CodeTitle(Code code) {
  const Choice<Code>* choice = ChoiceOf(kCodeChoices, code);
  return _(choice != nullptr ? choice->display : kCodeChoices[0].display);
}

const char* CodeId(Code code) {
  const Choice<Code>* choice = ChoiceOf(kCodeChoices, code);
  return choice != nullptr ? choice->word : kCodeChoices[0].word;
}

std::string SupersededText() {
  return Fill(_("superseded by {code} on {date}"),
              {{"code", kSupersededBy}, {"date", kSupersededOn}});
}

std::vector<InputLine> InputLines(const Inputs& in) {
  std::vector<InputLine> lines;
  lines.push_back({_("Code"), CodeTitle(in.code)});
  if (in.code == Code::k2001) {
    lines.push_back({_("Status"), SupersededText()});
  }
  lines.push_back(
      {_("Ground roughness category"),
       Fill(_("{letter} ({meaning})"), {{"letter", std::string(1, CategoryLetter(in.category))},
                                        {"meaning", CategoryMeaning(in.category, in.code)}})});
  if (in.categoryReason) lines.push_back({_("Why this category"), *in.categoryReason});
  lines.push_back({_("Basic wind pressure w0"), in.w0Text + " kN/m²"});
  if (in.w0Source) lines.push_back({_("Source of w0"), *in.w0Source});
  // A preset by its zone in words and its value; a number as typed.
  const std::string shape = in.shapeName.empty() ? in.shapeText
                                                 : PresetWords(in.code, in.shapeName) + " (" +
                                                       calc::NumberToText(in.shape) + ")";
  // The zone summary takes every zone's own coefficient and the members' area.
  if (!in.zones) {
    lines.push_back(
        {in.code == Code::k2012 ? _("Local shape coefficient μsl") : _("Shape coefficient μs"),
         shape});
  }
  if (in.code == Code::k2012) {
    if (in.hdText) lines.push_back({_("Height to depth of the building H/D"), *in.hdText});
    if (in.zones) {
      // The members' area is listed with the building below.
    } else if (in.areaText) {
      std::string area = *in.areaText + " m²";
      if (in.surface) {
        const auto* choice = ChoiceNamed(kSurfaceChoices, *in.surface, true);
        const char* surface = _(choice != nullptr ? choice->display : kSurfaceChoices[0].display);
        area = Fill(_("{area} m² ({surface})"), {{"area", *in.areaText}, {"surface", surface}});
      }
      lines.push_back({_("Tributary area A"), area});
    } else {
      lines.push_back({_("Tributary area A"), _("not given, no area reduction")});
    }
    const std::string internal = in.internalText.value_or("closed");
    if (in.surface && *in.surface == "projection") {
      lines.push_back({_("Internal pressure coefficient μsi"),
                       Fill(_("none, a projection's μsl is a net value for both faces ({clause})"),
                            {{"clause", ReferenceText(calc::Clause::kProjections)}})});
    } else if (in.openingText) {
      std::string where = _("in any wall, each case at the place worst for it");
      if (in.openingAtText) {
        // A façade named by its standard name is shown by the project's own name of it (as typed
        // when it has none); a project's name is taken first, as the reader takes it.
        std::string facade = *in.openingAtText;
        const Choice<c12::Facade>* standard = ChoiceNamed(kFacadeChoices, facade);
        const auto& names = in.facadeNames;
        if (standard != nullptr && std::find(names.begin(), names.end(), facade) == names.end()) {
          const std::string& name = names[static_cast<std::size_t>(standard->value)];
          if (name != standard->word) facade = name;
        }
        where = in.openingFromText
                    ? Fill(_("in {facade}, its centre {from} m from its left end seen from "
                             "outside"),
                           {{"facade", facade}, {"from", *in.openingFromText}})
                    : Fill(_("in {facade}, each case at the place on it worst for it"),
                           {{"facade", facade}});
      }
      lines.push_back({_("Internal pressure coefficient μsi"),
                       Fill(_("a dominant opening of ratio {ratio} {where} ({clause})"),
                            {{"ratio", *in.openingText},
                             {"where", where},
                             {"clause", ReferenceText(calc::Clause::kDominantOpening)}})});
      if (in.windOnText) lines.push_back({_("Wind on the façade"), *in.windOnText});
    } else {
      // A word in any case, as the reader takes it; a number as given.
      const auto* choice = ChoiceNamed(kInternalChoices, internal);
      lines.push_back({_("Internal pressure coefficient μsi"),
                       choice != nullptr
                           ? Fill(_(choice->display), {{"value", c12::kClosedInternal.text}})
                           : internal});
    }
    if (in.hillText) {
      lines.push_back(
          {_("Terrain factor η"),
           Fill(_("at the top of a {place}, H = {height} m, tan α = {slope}: ηB for each height "
                  "({clause})"),
                {{"place", *in.hillText == "slope" ? _("slope") : _("hill")},
                 {"height", in.hillHeightText.value_or("")},
                 {"slope", in.hillSlopeText.value_or("")},
                 {"clause", ReferenceText(calc::Clause::kTerrainCorrection)}})});
    } else {
      lines.push_back({_("Terrain factor η"),
                       in.terrainText
                           ? *in.terrainText
                           : Fill(_("{value} (default)"),
                                  {{"value", calc::NumberToText(c12::kDefaultTerrain.value)}})});
    }
    lines.push_back({Fill(_("Curtain wall minimum ({clause})"),
                          {{"clause", ReferenceText(calc::Clause::kCurtainWallMinimum)}}),
                     in.curtainWall ? Fill(_("applied, |wk| not less than {minimum} kN/m²"),
                                           {{"minimum", c12::kLeastCurtainWallLoad.text}})
                                    : _("not applied")});
  }
  if (in.code == Code::k2012) {
    if (in.roofText) {
      const std::string roof = RoofKindWord(*in.roofText);
      lines.push_back({_("Roof"), in.slopeText ? Fill(_("{roof} roof, slope α = {slope}°"),
                                                      {{"roof", roof}, {"slope", *in.slopeText}})
                                               : Fill(_("{roof} roof"), {{"roof", roof}})});
    }
    if (in.signText) lines.push_back({_("Case"), LoadCaseWord(*in.signText)});
    lines.push_back({_("Partial factor γw of the design value"), in.gammaText});
    if (in.facadeNamesText) {
      lines.push_back({_("Façades B1, D1, B2, D2 (clockwise)"),
                       in.facadeNames[0] + ", " + in.facadeNames[1] + ", " + in.facadeNames[2] +
                           ", " + in.facadeNames[3]});
    }
    if (in.zones || in.windOnText) {
      lines.push_back({_("Building H × B × D"),
                       Fill(_("{h} m × {b} m × {d} m"), {{"h", in.buildingHeightText.value_or("")},
                                                         {"b", in.widthText.value_or("")},
                                                         {"d", in.depthText.value_or("")}})});
    }
    if (in.zones) {
      std::string areas;
      for (const std::string& area : in.memberAreaTexts) {
        areas += (areas.empty() ? "" : ", ") + area + " m²";
      }
      lines.push_back({_("Tributary areas of the members"),
                       areas.empty() ? std::string(_("not given, members as panels")) : areas});
    }
  }
  std::string heights;
  for (const std::string& h : in.heightTexts) heights += (heights.empty() ? "" : "  ") + h;
  lines.push_back({in.zones ? _("Heights of the wall rows z (m)") : _("Heights z (m)"), heights});
  return lines;
}

}  // namespace sheet
