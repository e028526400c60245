// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/json_output.h"

#include <nlohmann/json.hpp>

#include "sheet/model/columns.h"
#include "sheet/model/input_lines.h"
#include "sheet/model/program.h"
#include "sheet/output/json_stream.h"
#include "sheet/output/zone_summary_json.h"

namespace sheet {

namespace {

using nlohmann::ordered_json;

// An empty text that was given stays the string "", so a reader can tell it from null, which means
// not given.
ordered_json Optional(const std::optional<std::string>& text) {
  return text ? ordered_json(*text) : ordered_json(nullptr);
}

// A number as typed and as read; absent (null) when not given.
ordered_json NumberInput(const std::optional<std::string>& text, double number) {
  // The text alone decides. Callers pass a fallback such as 0.0 when there is no number, and this
  // return keeps it out of the document.
  if (!text) return nullptr;
  return {{"number", number}, {"text", *text}};
}

ordered_json HeightsOf(const Inputs& in) {
  ordered_json heights = ordered_json::array();
  for (std::size_t i = 0; i < in.heightTexts.size(); ++i) {
    const std::vector<double> none;
    // Texts and numbers are matched by index. With two texts and one list of numbers, the second
    // text is written with "numbers": [] rather than read past the end.
    const std::vector<double>& numbers = i < in.heightNumbers.size() ? in.heightNumbers[i] : none;
    heights.push_back({{"numbers", numbers}, {"text", in.heightTexts[i]}});
  }
  return heights;
}

// --internal: a number, or "closed" or "none" (its number null).
ordered_json InternalOf(const Inputs& in, const Inputs2012& numbers) {
  const bool given = numbers.internal == calc::code2012::InternalPressure::kGiven;
  // Unlike the other optional inputs, the text is never null here: without one it is "closed",
  // with a null number.
  return {{"number", given ? ordered_json(numbers.givenInternal) : ordered_json(nullptr)},
          {"text", in.internalText.value_or("closed")}};
}

// `in` holds the inputs as typed, `numbers` what was read from them. ordered_json keeps the keys
// in the order they are assigned here.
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
  // For any other code these keys are left out altogether; for this one an option not given is
  // still there, as null.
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
    // An empty Hill lets both fields be read when there is no hill; NumberInput still writes null
    // for a text not given.
    const calc::code2012::Hill hill = numbers.hill.value_or(calc::code2012::Hill{});
    inputs["hill_height"] = NumberInput(in.hillHeightText, hill.height);
    inputs["hill_slope"] = NumberInput(in.hillSlopeText, hill.slope);
    inputs["gamma"] = {{"number", numbers.gamma.value}, {"text", in.gammaText}};
    // "zones" is either true or absent, never false, and the building's keys come and go with it.
    if (in.zones) {
      const calc::code2012::Building& building = numbers.building;
      inputs["zones"] = true;
      inputs["building_height"] = NumberInput(in.buildingHeightText, building.height);
      inputs["width"] = NumberInput(in.widthText, building.width);
      inputs["depth"] = NumberInput(in.depthText, building.depth);
      // One text gives a list of numbers here, so NumberInput does not fit, but absence is null in
      // the same way.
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
  // Written as it is walked: a building of many heights never has its whole document in memory.
  // Invalid UTF-8 in a user's text is replaced rather than failing the whole output.
  JsonStream json(out);
  json.BeginObject();
  json.Key("schema_version").Unsigned(kJsonSchemaVersion);
  json.Key("program").Value({{"name", kProgramName}, {"version", version}});
  ordered_json code = {{"id", CodeId(sheet.inputs.code)}, {"title", CodeTitle(sheet.inputs.code)}};
  if (sheet.inputs.code == Code::k2001) {
    code["superseded_by"] = kSupersededBy;
    code["superseded_on"] = kSupersededOn;
  }
  json.Key("code").Value(code);
  // The 2012 numbers are passed whatever the code is; InputsOf reads them only when the code is
  // 2012.
  json.Key("inputs").Value(InputsOf(sheet.inputs, sheet.code2012));
  ordered_json columns = ordered_json::array();
  for (const Column* column : sheet.columns) {
    columns.push_back(
        {{"key", column->key}, {"heading", column->Heading()}, {"numeric", column->numeric}});
  }
  json.Key("columns").Value(columns);
  // Rows go straight to the stream instead of into an ordered_json, so memory does not grow with
  // their number. Without rows this gives "rows": [].
  json.Key("rows").BeginArray();
  for (const Row& row : sheet.rows) {
    json.BeginObject();
    // Each key must be followed by exactly one value, here from the helper; a second Key before it
    // throws std::logic_error.
    json.Key("values");
    WriteRowValuesJson(json, row, sheet.columns);
    json.Key("notes");
    WriteStringsJson(json, row.notes);
    json.Key("error");
    WriteRowErrorJson(json, row);
    // Closing a row also hands the held text to `out` once it reaches 65536 bytes (1 << 16).
    json.End();
  }
  json.End();
  // Without a summary the key is left out, not written as null.
  if (sheet.summary) {
    json.Key("summary");
    WriteZoneSummaryJson(json, *sheet.summary);
  }
  json.Key("notes");
  WriteStringsJson(json, sheet.notes);
  json.Key("failed").Bool(sheet.AnyFailed());
  json.End();
  // The newline goes directly to `out`, past the stream's buffer. Without this flush it would land
  // before the held text, which the destructor would write only afterwards.
  json.Flush();
  out << '\n';
}

}  // namespace sheet
