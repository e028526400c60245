// SPDX-License-Identifier: GPL-2.0-or-later
// Whole sheets, byte for byte, against the files in golden/. Run with MORVANE_UPDATE_GOLDEN=1 to
// write the files anew from the current output (then read the diff before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "sheet/model/program.h"
#include "sheet/output/format.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;

struct Golden {
  const char* file;
  std::vector<std::string> args;
  int status;
};

// The program's version in the inputs block stands as @VERSION@ in the files, so that a new
// version does not change them.
std::string WithoutVersion(std::string text) {
  const std::string version = std::string("morvane-sheet ") + sheet::ProgramVersion();
  for (std::size_t at = text.find(version); at != std::string::npos; at = text.find(version, at)) {
    text.replace(at, version.size(), "morvane-sheet @VERSION@");
  }
  return text;
}

void Check(const Golden& g, const sheet_test::Result& r) {
  const std::string path = std::string(MORVANE_SHEET_GOLDEN_DIR) + "/" + g.file;
  const std::string out = WithoutVersion(r.out);
  if (std::getenv("MORVANE_UPDATE_GOLDEN") != nullptr) sheet_test::WriteFile(path, out);
  EXPECT_EQ(r.status, g.status) << g.file;
  EXPECT_EQ(r.err, "") << g.file;
  EXPECT_EQ(out, sheet_test::ReadFile(path)) << g.file;
}

TEST_F(SheetTest, GoldenSheetsOfTheExecutable) {
  // The superseded code by its name, as every 2001 sheet must now be asked for.
  const std::vector<std::string> floors = {"--code", "2001", "-c",   "C",  "-w",
                                           "0.4",    "-s",   "wall", "-z", "10:100:10"};
  auto plus = [](std::vector<std::string> args, const char* extra) {
    args.push_back(extra);
    return args;
  };
  const Golden cases[] = {
      {"c_wall_floors.txt", floors, 0},
      {"c_wall_floors.csv", plus(floors, "--csv"), 0},
      {"c_wall_floors.md", plus(floors, "--markdown"), 0},
      // Worked examples of category B, then z = 0 and z < 0.
      {"b_wall_examples_and_failures.csv",
       {"--code", "2001", "-c", "b", "-w", "0.4", "-s", "wall", "-z", "10;50;1;0;-1", "--csv"},
       1},
      {"d_roof_examples_and_failure.md",
       {"--code", "2001", "-c", "D", "-w", "0.35", "-s", "roof", "-z", "100,0", "--markdown"},
       1},
      {"a_corner_examples_and_failure.txt",
       {"--code=2001", "--category=a", "--w0=0.55", "--shape=corner", "--height=20;0;1e20"},
       1},
      {"d_custom_small_heights.txt",
       {"--code=2001", "-cd", "-w0.4", "-s1.2", "-z0.01", "-z", "5:5:1"},
       0},
      // By the code in force: the README's example, then limits, minimums and failures.
      {"b_windward_floors_2012.txt",
       {"--code", "2012", "--category", "B", "--w0", "0.5", "--shape", "windward", "--height",
        "10:100:10"},
       0},
      {"a_roof_corner_minimums_2012.csv",
       {"--code", "2012", "-c", "A", "-w", "0.25", "-s", "roof-ra", "--hd", "0.75", "--area", "5",
        "--curtain-wall", "-z", "0;3;10;400", "--csv"},
       1},
      {"c_side_edge_area_2012.txt",
       {"--code=2012", "-c", "C", "-w", "0.45", "-s", "side-edge", "--area", "2", "--internal",
        "none", "--terrain", "1.2", "-z", "5,15,50,-2"},
       1},
      {"d_projection_2012.md",
       {"--code", "2012", "-c", "D", "-w", "0.5", "-s", "projection", "-z", "20,60", "--markdown"},
       0},
      // The zone summary of the worked building, walls at two heights (one below zmin).
      {"c_zones_flat_2012.txt",
       {"-c", "C", "-w", "0.45", "--zones", "--building-height", "60", "--width", "40", "--depth",
        "30", "--member-area", "6", "-z", "10,60"},
       0},
  };
  for (const Golden& g : cases) Check(g, sheet_test::RunExecutable(g.args));
}

TEST_F(SheetTest, GoldenSheetWithACommaSeparator) {
  calc::SetDecimalSeparator(',');
  const Golden g = {
      "c_wall_comma_separator.csv",
      {"--code", "2001", "-c", "C", "-w", "0,4", "-s", "wall", "-z", "10;50;0", "--csv"},
      1};
  Check(g, sheet_test::RunInProcess(g.args));
}

}  // namespace
