// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the bash completion script of morvane-sheet to the file named by its one argument
// (run at build time).
#include <fstream>
#include <iostream>

#include "sheet/cli/completion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: morvane-sheet-completion OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << sheet::BashCompletionScript();
  out.close();
  if (!out) {
    std::cerr << "morvane-sheet-completion: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
