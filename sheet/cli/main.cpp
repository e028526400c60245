// SPDX-License-Identifier: GPL-2.0-or-later
// morvane-sheet: the wind-load calculation as a table over heights, for calculation reports.
#include <iostream>
#include <string>
#include <vector>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/cli/run.h"

int main(int argc, char** argv) {
  calc::fpu::InitEnvironment();
  calc::ReadDecimalSeparatorFromLocale();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return sheet::Run(args, std::cout, std::cerr);
}
