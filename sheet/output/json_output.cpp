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

ordered_json InputsOf(const Inputs& in) {
  ordered_json inputs;
  inputs["category"] = std::string(1, CategoryLetter(in.category));
  inputs["category_meaning"] = CategoryMeaning(in.category);
  inputs["w0"] = {{"number", in.w0}, {"text", in.w0Text}};
  inputs["shape"] = {
      {"name", in.shapeName.empty() ? ordered_json(nullptr) : ordered_json(in.shapeName)},
      {"number", in.shape},
      {"text", in.shapeText}};
  if (in.code == Code::k2012) {
    inputs["hd"] = Optional(in.hdText);
    inputs["area"] = Optional(in.areaText);
    inputs["surface"] = Optional(in.surface);
    inputs["internal"] = in.internalText.value_or("closed");
    inputs["terrain"] = Optional(in.terrainText);
    inputs["curtain_wall"] = in.curtainWall;
    inputs["roof"] = Optional(in.roofText);
    inputs["slope"] = Optional(in.slopeText);
    inputs["sign"] = Optional(in.signText);
    inputs["opening"] = Optional(in.openingText);
    inputs["opening_at"] = Optional(in.openingAtText);
    inputs["hill"] = Optional(in.hillText);
    inputs["hill_height"] = Optional(in.hillHeightText);
    inputs["hill_slope"] = Optional(in.hillSlopeText);
    inputs["gamma"] = in.gammaText;
    if (in.zones) {
      inputs["zones"] = true;
      inputs["building_height"] = Optional(in.buildingHeightText);
      inputs["width"] = Optional(in.widthText);
      inputs["depth"] = Optional(in.depthText);
      inputs["member_area"] = Optional(in.memberAreaText);
    }
  }
  inputs["heights"] = in.heightTexts;
  return inputs;
}

}  // namespace

void WriteJson(std::ostream& out, const Sheet& sheet, const std::string& version) {
  ordered_json document;
  document["program"] = {{"name", kProgramName}, {"version", version}};
  document["code"] = {{"id", CodeId(sheet.inputs.code)}, {"title", CodeTitle(sheet.inputs.code)}};
  if (sheet.inputs.code == Code::k2001) {
    document["code"]["superseded_by"] = kSupersededBy;
    document["code"]["superseded_on"] = kSupersededOn;
  }
  document["inputs"] = InputsOf(sheet.inputs);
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
