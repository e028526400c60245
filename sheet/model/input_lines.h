// SPDX-License-Identifier: GPL-2.0-or-later
// The inputs of a sheet in words, as every output lists them, and the names of what they mean.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/category.h"
#include "sheet/model/inputs.h"

namespace sheet {

// One input as the outputs list it, in the user's language: "Basic wind pressure w0" and
// "0.4 kN/m²". Values are as the user typed them.
struct InputLine {
  std::string label;
  std::string value;
};

// The code, the category with its meaning, w0, the shape coefficient (preset name and value),
// every option of the 2012 code in use, and the heights.
std::vector<InputLine> InputLines(const Inputs& inputs);

// The meaning of a ground roughness category (1 to 4) as the code's edition words it, in the
// user's language.
std::string CategoryMeaning(std::int32_t category, Code code = Code::k2012);
// A preset of the code by its zone in words, in the user's language ("side wall, edge zone Sa").
std::string PresetWords(Code code, const std::string& name);
// A roof's kind (--roof "flat", "gable" or "mono", any case) as a word before "roof", in the
// user's language ("double-pitch"); any other text as it is.
std::string RoofKindWord(std::string_view word);
// A load case (--sign "suction" or "pressure", any case) in the user's language.
std::string LoadCaseWord(std::string_view word);
// The letter of a roughness category: the core's, so that it always names the constants used.
using calc::CategoryLetter;
// The code and its edition in full, in the user's language.
std::string CodeTitle(Code code);
// What replaced the 2001 code, and when.
inline constexpr const char* kSupersededBy = "GB 50009-2012";
inline constexpr const char* kSupersededOn = "2012-10-01";

// The 2001 code's status in words, in the user's language: "superseded by GB 50009-2012 on
// 2012-10-01" (its input line "Status").
std::string SupersededText();

// The code's id in files: "2001" or "2012".
const char* CodeId(Code code);

}  // namespace sheet
