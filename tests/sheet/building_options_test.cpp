// SPDX-License-Identifier: GPL-2.0-or-later
// The options of the code in force beyond one flat-roof zone: the whole Table 8.3.3 by roof,
// slope and sign, internal pressure by case, dominant openings, hills and the design value, each
// through the command as a user types it; and the bad combinations, each refused by name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;
using Args = std::vector<std::string>;

// The texts of the last CSV record by column heading.
std::map<std::string, std::string> LastRecord(const Args& args) {
  Args withCsv = args;
  withCsv.push_back("--csv");
  const sheet_test::Result r = sheet_test::RunInProcess(withCsv);
  EXPECT_EQ(r.status, 0) << r.err;
  const auto records = sheet_test::ParseCsv(r.out);
  std::map<std::string, std::string> fields;
  if (records.size() < 2) return fields;
  for (std::size_t c = 0; c < records[0].size() && c < records.back().size(); ++c) {
    fields[records[0][c]] = records.back()[c];
  }
  return fields;
}

Args Zone(std::vector<std::string> extra) {
  Args args = {"-c", "C", "-w", "0.45", "-z", "60"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST_F(SheetTest, TheTableOfLocalCoefficientsCaseByCase) {
  struct Case {
    const char* what;
    Args args;
    const char* musl;  // the table's value (interpolated by hand)
    const char* musi;  // the closed building's by case, or the opening's
    const char* net;
  };
  const Case cases[] = {
      // Ra at α = 10 (halfway between 5 and 15), H/D 0.5: suction (−1.8 − 1.5)/2, pressure
      // (0.0 + 0.2)/2.
      {"Ra gable 10°, suction",
       Zone({"-s", "roof-ra", "--roof", "gable", "--slope", "10", "--hd", "0.5"}), "-1.65", "0.2",
       "-1.85"},
      {"Ra gable 10°, pressure",
       Zone({"-s", "roof-ra", "--roof", "gable", "--slope", "10", "--hd", "0.5", "--sign",
             "pressure"}),
       "0.1", "-0.2", "0.3"},
      // A printed 0.0 is a value of its slot: Ra's suction at α = 40 is 0.0 + (−1.5 − 0.0)/3.
      {"Ra gable 40°, suction",
       Zone({"-s", "roof-ra", "--roof", "gable", "--slope", "40", "--hd", "1"}), "-0.5", "0.2",
       "-0.7"},
      // At α ≥ 45 Ra's suction slot is 0.0: the suction case still takes μsi +0.2.
      {"Ra gable 60°, suction of a 0.0 cell",
       Zone({"-s", "roof-ra", "--roof", "gable", "--slope", "60", "--hd", "1"}), "0", "0.2",
       "-0.2"},
      {"Rd flat, pressure", Zone({"-s", "roof-rd", "--sign", "pressure"}), "0.2", "-0.2", "0.4"},
      {"Re gable 30°, pressure of a 0.0 cell",
       Zone({"-s", "roof-re", "--roof", "gable", "--slope", "30", "--sign", "pressure"}), "0",
       "-0.2", "0.2"},
      // The single-slope roof with the wind against its high side (item 3), Ra at α = 20.
      {"Ra mono 20°", Zone({"-s", "roof-ra", "--roof", "mono", "--slope", "20"}),
       "-2.43333333333333", "0.2", "-2.63333333333333"},
      {"Rc mono 45°", Zone({"-s", "roof-rc", "--roof", "mono", "--slope", "45"}), "-0.5", "0.2",
       "-0.7"},
      // A dominant opening of 0.2 in the side wall's edge zone: μsi = 0.6 × (−1.4) for every zone.
      // With the wind on B1, D1's right end is windward: 17 m from its left end is 1 m from it.
      {"opening 0.2 at Sa, windward wall",
       Zone({"-s", "windward", "--opening", "0.2", "--opening-at", "D1", "--opening-from", "17",
             "--wind-on", "B1", "--building-height", "24", "--width", "36", "--depth", "18"}),
       "1", "-0.84", "1.84"},
      // At 0.02 the building is closed; above 0.30 the factor is 0.8.
      {"opening 0.02", Zone({"-s", "leeward", "--opening", "0.02"}), "-0.6", "0.2", "-0.8"},
      // In a wall not named, the suction case takes the place worst for it: windward, 0.8 × 1.0.
      {"opening 0.31", Zone({"-s", "leeward", "--opening", "0.31"}), "-0.6", "0.8", "-1.4"},
      {"opening 0.1 in the leeward wall",
       Zone({"-s", "side", "--opening", "0.1", "--opening-at", "B2", "--wind-on", "B1",
             "--building-height", "24", "--width", "36", "--depth", "18"}),
       "-1", "-0.24", "-0.76"},
  };
  for (const Case& c : cases) {
    const auto row = LastRecord(c.args);
    EXPECT_EQ(row.at("μsl"), c.musl) << c.what;
    EXPECT_EQ(row.at("μsi"), c.musi) << c.what;
    EXPECT_EQ(row.at("μsl−μsi"), c.net) << c.what;
  }
}

TEST_F(SheetTest, HillsAndTheDesignValue) {
  // ηB = [1 + 2.2 · 0.2 · (1 − 25 / 125)]² = 1.352² = 1.827904 at z = 25 m, H = 50 m.
  auto row = LastRecord({"-c", "B", "-w", "0.5", "-s", "windward", "-z", "25", "--hill", "peak",
                         "--hill-height", "50", "--hill-slope", "0.2"});
  EXPECT_EQ(row.at("η"), "1.827904");
  // A slope of the escarpment kind, steeper than 0.3: [1 + 1.4 · 0.3 · (1 − 50/100)]² = 1.21²;
  // above 2.5H the factor is 1.
  row = LastRecord({"-c", "B", "-w", "0.5", "-s", "windward", "-z", "50", "--hill", "slope",
                    "--hill-height", "40", "--hill-slope", "0.5"});
  EXPECT_EQ(row.at("η"), "1.4641");
  row = LastRecord({"-c", "B", "-w", "0.5", "-s", "windward", "-z", "150", "--hill", "slope",
                    "--hill-height", "40", "--hill-slope", "0.5"});
  EXPECT_EQ(row.at("η"), "1");

  // wd = γw · wk from wk's decimal: category B, w0 0.5, windward, z = 10 gives wk = 1.02.
  row = LastRecord({"-c", "B", "-w", "0.5", "-s", "windward", "-z", "10"});
  EXPECT_EQ(row.at("wk (kN/m²)"), "1.02");
  EXPECT_EQ(row.at("wd (kN/m²)"), "1.53");
  row = LastRecord({"-c", "B", "-w", "0.5", "-s", "windward", "-z", "10", "--gamma", "1.4"});
  EXPECT_EQ(row.at("wd (kN/m²)"), "1.428");
  // 1.5 × 1.205 = 1.8075: half away from zero gives 1.808.
  row = LastRecord({"-c", "B", "-w", "0.5", "-s", "windward", "-z", "20"});
  EXPECT_EQ(row.at("wk (kN/m²)"), "1.205");
  EXPECT_EQ(row.at("wd (kN/m²)"), "1.808");
}

// A slope typed "-0" is the slope 0: the same sheet, with no sign before the 0.
TEST_F(SheetTest, ASlopeOfMinusZeroIsZero) {
  const Args zones = {"-c",   "C",       "-w", "0.45",    "--zones", "--building-height",
                      "30",   "--width", "20", "--depth", "10",      "--roof",
                      "gable"};
  for (const char* format : {"--markdown", "--json", "--csv"}) {
    Args minus = zones, plain = zones;
    minus.insert(minus.end(), {"--slope=-0", format});
    plain.insert(plain.end(), {"--slope=0", format});
    const sheet_test::Result a = sheet_test::RunInProcess(minus);
    const sheet_test::Result b = sheet_test::RunInProcess(plain);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out) << format;
    EXPECT_EQ(a.out.find("-0°"), std::string::npos) << format;
  }
}

TEST_F(SheetTest, BadCombinationsOfTheBuildingOptionsAreRefusedByName) {
  struct Case {
    Args args;
    const char* message;  // the start of the message after "morvane-sheet: "
  };
  const Args good = {"-c", "C", "-w", "0.45"};
  auto with = [&](Args extra) {
    Args args = good;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Args zones = {"--zones", "--building-height", "60", "--width", "40", "--depth", "30"};
  auto withZones = [&](Args extra) {
    Args args = with(zones);
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Case cases[] = {
      {with({"--zones", "--width", "40", "--depth", "30"}), "--zones needs --building-height"},
      {with({"--zones", "--building-height", "60", "--depth", "30"}), "--zones needs --width"},
      {with({"--zones", "--building-height", "60", "--width", "40"}), "--zones needs --depth"},
      {withZones({"--building-height", "0"}), "--building-height: '0' is not greater than 0"},
      {withZones({"--width", "-40"}), "--width: '-40' is not greater than 0"},
      {withZones({"--depth", "0"}), "--depth: '0' is not greater than 0"},
      {withZones({"--code", "2001"}), "--zones applies to --code 2012 only"},
      {withZones({"--hd", "1"}), "--zones and --hd cannot be used together"},
      {withZones({"-z", "61"}), "--height: 61 m is above the building's height H = 60 m"},
      {with({"-s", "wall", "-z", "10", "--code", "2001", "--member-area", "6"}),
       "--member-area applies to --code 2012 only"},
      {with({"-s", "windward", "-z", "10", "--member-area", "6"}),
       "--member-area applies with --zones only"},
      {with({"-s", "roof-rb", "-z", "10", "--roof", "gable", "--slope", "91"}),
       "--slope: '91' is out of range"},
      {with({"-s", "roof-rb", "-z", "10", "--roof", "gable", "--slope", "-1"}),
       "--slope: '-1' is out of range"},
      {with({"-s", "roof-rb", "-z", "10", "--roof", "gable"}), "--roof gable needs --slope"},
      {with({"-s", "roof-rb", "-z", "10", "--slope", "10"}), "--slope: the slope of a gable"},
      {with({"-s", "roof-rd", "-z", "10", "--roof", "mono", "--slope", "10"}), "--shape: roof-rd:"},
      {with({"-s", "windward", "-z", "10", "--opening", "0.2", "--internal", "none"}),
       "--opening and --internal cannot be used together"},
      {with({"-s", "windward", "-z", "10", "--opening", "0"}),
       "--opening: '0' must be greater than 0 and at most 1"},
      {with({"-s", "windward", "-z", "10", "--opening", "1.01"}),
       "--opening: '1.01' must be greater than 0 and at most 1"},
      {with({"-s", "windward", "-z", "10", "--opening", "0.2", "--opening-at", "roof-ra"}),
       "--opening-at: unknown façade 'roof-ra'; expected one of B1, D1, B2, D2"},
      {with({"-s", "windward", "-z", "10", "--opening-at", "side"}),
       "--opening-at applies with --opening only"},
      {with({"-s", "windward", "-z", "10", "--hill", "peak", "--hill-height", "50"}),
       "--hill needs --hill-slope"},
      {with({"-s", "windward", "-z", "10", "--hill", "peak", "--hill-slope", "0.2"}),
       "--hill needs --hill-height"},
      {with({"-s", "windward", "-z", "10", "--hill", "peak", "--hill-height", "50", "--hill-slope",
             "0.2", "--terrain", "1.1"}),
       "--hill and --terrain cannot be used together"},
      {with({"-s", "windward", "-z", "10", "--hill-height", "50"}),
       "--hill-height applies with --hill only"},
      {with({"-s", "windward", "-z", "10", "--gamma", "0"}), "--gamma: '0' is not a number"},
      {with({"-s", "windward", "-z", "10", "--gamma", "1.555"}),
       "--gamma: '1.555' is not a number"},
      {with({"-s", "windward", "-z", "10", "--sign", "pressure"}),
       "--sign: windward has one value only"},
      {with({"-s", "-1.2", "-z", "10", "--sign", "suction"}),
       "--sign: a number given to --shape carries its own sign"},
      {with({"-s", "roof-rb", "-z", "10", "--sign", "up"}), "--sign: unknown value 'up'"},
  };
  for (const Case& c : cases) {
    const sheet_test::Result r = sheet_test::RunInProcess(c.args);
    std::string trace;
    for (const std::string& a : c.args) trace += a + " ";
    EXPECT_EQ(r.status, 2) << trace << "\n" << r.err;
    EXPECT_EQ(r.out, "") << trace;
    EXPECT_EQ(r.err.rfind(std::string("morvane-sheet: ") + c.message, 0), 0u) << trace << "\n"
                                                                              << r.err;
  }
}

}  // namespace
