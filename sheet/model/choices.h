// SPDX-License-Identifier: GPL-2.0-or-later
// The inputs that are a choice among words: each word written once, with the value of the core
// it stands for and the word people read for it. The option table, the reader, the help, the
// completion, the design window's lists, the outputs and the JSON Schema's enums take their
// words from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/building_zones.h"
#include "calc/local_coefficients.h"
#include "calc/terrain.h"
#include "calc/translatable.h"
#include "sheet/model/inputs.h"

namespace sheet {

template <typename Enum>
struct Choice {
  const char* word;     // on the command line, in project files and in every output
  Enum value;           // what it stands for
  const char* display;  // for people: English, marked for translation, translated where shown
  // Whether the word may be given; false for a value only a preset has, printed but never read.
  bool given = true;
};

// --category: the ground roughness category by its letter, standing for its number in the core's
// tables (1 to 4 = A to D). The word for people is the letter, in every language (not
// translated).
inline constexpr Choice<std::int32_t> kCategoryChoices[] = {
    {"A", 1, "A"},
    {"B", 2, "B"},
    {"C", 3, "C"},
    {"D", 4, "D"},
};
// --opening-at, --wind-on: a façade by its standard name, B1, D1, B2, D2 clockwise in plan (a
// project may give its own names beside them, --facade-names). The word for people is the name
// (not translated).
inline constexpr Choice<calc::code2012::Facade> kFacadeChoices[] = {
    {"B1", calc::code2012::Facade::kB1, "B1"},
    {"D1", calc::code2012::Facade::kD1, "D1"},
    {"B2", calc::code2012::Facade::kB2, "B2"},
    {"D2", calc::code2012::Facade::kD2, "D2"},
};
// --roof. The word for people is the one before "roof" ("double-pitch roof").
inline constexpr Choice<calc::code2012::RoofKind> kRoofChoices[] = {
    {"flat", calc::code2012::RoofKind::kFlat, N_("flat")},
    {"gable", calc::code2012::RoofKind::kGable, N_("double-pitch")},
    {"mono", calc::code2012::RoofKind::kMono, N_("single-slope")},
};
// --sign: the case of a two-valued zone.
inline constexpr Choice<calc::code2012::LoadCase> kSignChoices[] = {
    {"suction", calc::code2012::LoadCase::kSuction, N_("suction")},
    {"pressure", calc::code2012::LoadCase::kPressure, N_("pressure")},
};
// --hill: where on the hill the building stands.
inline constexpr Choice<calc::code2012::HillKind> kHillChoices[] = {
    {"peak", calc::code2012::HillKind::kPeak, N_("at the top of a hill")},
    {"slope", calc::code2012::HillKind::kSlope, N_("at the top of a slope")},
};

// --code: the code by its year, and its title in full.
inline constexpr Choice<Code> kCodeChoices[] = {
    {"2001", Code::k2001,
     N_("GB 50009-2001 Load code for the design of building structures (2006 edition)")},
    {"2012", Code::k2012,
     N_("GB 50009-2012 Load code for the design of building structures, with GB "
        "55001-2021 General code for engineering structures")},
};
// --internal: the internal pressure by a word; a number given instead is kGiven. The word for
// people is the input line, {value} the closed building's coefficient.
inline constexpr Choice<calc::code2012::InternalPressure> kInternalChoices[] = {
    {"closed", calc::code2012::InternalPressure::kClosed,
     N_("closed building, ±{value}, whichever is worse with μsl")},
    {"none", calc::code2012::InternalPressure::kNone, N_("none (0)")},
};
// --surface: the kind of surface a number given to --shape is, for its area reduction. A
// projection is only ever a preset's own surface.
inline constexpr Choice<calc::code2012::Surface> kSurfaceChoices[] = {
    {"wall", calc::code2012::Surface::kWall, N_("wall")},
    {"roof", calc::code2012::Surface::kRoof, N_("roof")},
    {"projection", calc::code2012::Surface::kProjection, N_("projection"), false},
};

// Whether two words are the same, ASCII letters in any case.
bool SameWord(std::string_view a, std::string_view b);

// The choice whose word `word` is (any case), or nullptr; `printed` also finds the words that
// are never given.
template <typename Enum, std::size_t N>
const Choice<Enum>* ChoiceNamed(const Choice<Enum> (&choices)[N], std::string_view word,
                                bool printed = false) {
  for (const Choice<Enum>& c : choices) {
    if ((c.given || printed) && SameWord(word, c.word)) return &c;
  }
  return nullptr;
}

// The choice of `value`, or nullptr for a value without a word.
template <typename Enum, std::size_t N>
const Choice<Enum>* ChoiceOf(const Choice<Enum> (&choices)[N], Enum value) {
  for (const Choice<Enum>& c : choices) {
    if (c.value == value) return &c;
  }
  return nullptr;
}

// The words of a choice that may be given, in the table's order; `printed` adds the words that
// are only printed.
template <typename Enum, std::size_t N>
std::vector<std::string> WordsOf(const Choice<Enum> (&choices)[N], bool printed = false) {
  std::vector<std::string> words;
  for (const Choice<Enum>& c : choices) {
    if (c.given || printed) words.emplace_back(c.word);
  }
  return words;
}

// Words for a message, in the user's language: "flat, gable or mono".
std::string WordList(const std::vector<std::string>& words);

}  // namespace sheet
