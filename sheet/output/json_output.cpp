// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/json_output.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "sheet/model/columns.h"
#include "sheet/model/input_lines.h"
#include "sheet/model/program.h"
#include "sheet/output/zone_summary_json.h"

namespace sheet {

namespace {

using nlohmann::ordered_json;

ordered_json Optional(const std::optional<std::string>& text) {
  return text ? ordered_json(*text) : ordered_json(nullptr);
}

// A number as typed and as read; absent (null) when not given.
ordered_json NumberInput(const std::optional<std::string>& text, double number) {
  if (!text) return nullptr;
  return {{"number", number}, {"text", *text}};
}

ordered_json HeightsOf(const Inputs& in) {
  ordered_json heights = ordered_json::array();
  for (std::size_t i = 0; i < in.heightTexts.size(); ++i) {
    const std::vector<double> none;
    const std::vector<double>& numbers = i < in.heightNumbers.size() ? in.heightNumbers[i] : none;
    heights.push_back({{"numbers", numbers}, {"text", in.heightTexts[i]}});
  }
  return heights;
}

// --internal: a number, or "closed" or "none" (its number null).
ordered_json InternalOf(const Inputs& in, const Inputs2012& numbers) {
  const bool given = numbers.internal == calc::code2012::InternalPressure::kGiven;
  return {{"number", given ? ordered_json(numbers.givenInternal) : ordered_json(nullptr)},
          {"text", in.internalText.value_or("closed")}};
}

ordered_json InputsOf(const Inputs& in, const Inputs2012& numbers) {
  ordered_json inputs;
  inputs["category"] = std::string(1, CategoryLetter(in.category));
  inputs["category_meaning"] = CategoryMeaning(in.category);
  inputs["w0"] = {{"number", in.w0}, {"text", in.w0Text}};
  // The zone summary takes no --shape: null rather than a made-up 0.
  inputs["shape"] = in.shapeText.empty()
                        ? ordered_json(nullptr)
                        : ordered_json{{"name", in.shapeName.empty() ? ordered_json(nullptr)
                                                                     : ordered_json(in.shapeName)},
                                       {"number", in.shape},
                                       {"text", in.shapeText}};
  if (in.code == Code::k2012) {
    inputs["hd"] = NumberInput(in.hdText, numbers.heightToDepth.value_or(0.0));
    inputs["area"] = NumberInput(in.areaText, numbers.area);
    inputs["surface"] = Optional(in.surface);
    inputs["internal"] = InternalOf(in, numbers);
    inputs["terrain"] = NumberInput(in.terrainText, numbers.terrain);
    inputs["curtain_wall"] = in.curtainWall;
    inputs["roof"] = Optional(in.roofText);
    inputs["slope"] = NumberInput(in.slopeText, numbers.roof.slope);
    inputs["sign"] = Optional(in.signText);
    inputs["opening"] = NumberInput(in.openingText, numbers.opening ? numbers.opening->ratio : 0.0);
    inputs["opening_at"] = Optional(in.openingAtText);
    inputs["opening_from"] = NumberInput(
        in.openingFromText, numbers.opening ? numbers.opening->place.from.value_or(0.0) : 0.0);
    inputs["wind_on"] = Optional(in.windOnText);
    inputs["facade_names"] = in.facadeNames;
    inputs["hill"] = Optional(in.hillText);
    const calc::code2012::Hill hill = numbers.hill.value_or(calc::code2012::Hill{});
    inputs["hill_height"] = NumberInput(in.hillHeightText, hill.height);
    inputs["hill_slope"] = NumberInput(in.hillSlopeText, hill.slope);
    inputs["gamma"] = {{"number", numbers.gamma.value}, {"text", in.gammaText}};
    if (in.zones) {
      const calc::code2012::Building& building = numbers.building;
      inputs["zones"] = true;
      inputs["building_height"] = NumberInput(in.buildingHeightText, building.height);
      inputs["width"] = NumberInput(in.widthText, building.width);
      inputs["depth"] = NumberInput(in.depthText, building.depth);
      inputs["member_area"] = in.memberAreaText ? ordered_json{{"numbers", numbers.memberAreas},
                                                               {"text", *in.memberAreaText}}
                                                : ordered_json(nullptr);
    }
  }
  inputs["w0_source"] = Optional(in.w0Source);
  inputs["category_reason"] = Optional(in.categoryReason);
  inputs["heights"] = HeightsOf(in);
  return inputs;
}

}  // namespace

void WriteJson(std::ostream& out, const Sheet& sheet, const std::string& version) {
  ordered_json document;
  document["schema_version"] = kJsonSchemaVersion;
  document["program"] = {{"name", kProgramName}, {"version", version}};
  document["code"] = {{"id", CodeId(sheet.inputs.code)}, {"title", CodeTitle(sheet.inputs.code)}};
  if (sheet.inputs.code == Code::k2001) {
    document["code"]["superseded_by"] = kSupersededBy;
    document["code"]["superseded_on"] = kSupersededOn;
  }
  document["inputs"] = InputsOf(sheet.inputs, sheet.code2012);
  ordered_json columns = ordered_json::array();
  for (const Column* column : sheet.columns) {
    columns.push_back(
        {{"key", column->key}, {"heading", column->Heading()}, {"numeric", column->numeric}});
  }
  document["columns"] = columns;
  ordered_json rows = ordered_json::array();
  for (const Row& row : sheet.rows) {
    ordered_json values = ordered_json::object();
    // A failed row has only its height.
    const std::size_t shown =
        row.Failed() ? std::min<std::size_t>(1, sheet.columns.size()) : sheet.columns.size();
    for (std::size_t c = 0; c < shown; ++c) {
      const Column& column = *sheet.columns[c];
      const Quantity& value = column.Of(row);
      const bool number = column.numeric && std::isfinite(value.number);
      values[column.key] = {{"number", number ? ordered_json(value.number) : ordered_json(nullptr)},
                            {"text", value.text}};
    }
    ordered_json entry;
    entry["values"] = values;
    entry["notes"] = row.notes;
    entry["error"] = row.Failed() ? ordered_json{{"code", row.errorCode}, {"message", row.error}}
                                  : ordered_json(nullptr);
    rows.push_back(entry);
  }
  document["rows"] = rows;
  if (sheet.summary) document["summary"] = ZoneSummaryJson(*sheet.summary);
  document["notes"] = sheet.notes;
  document["failed"] = sheet.AnyFailed();
  // Invalid UTF-8 in a user's text is replaced rather than failing the whole output.
  out << document.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace sheet
