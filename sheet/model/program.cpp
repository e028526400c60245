// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/program.h"

#ifndef MORVANE_VERSION
#define MORVANE_VERSION "unknown"
#endif

namespace sheet {

std::string ProgramVersion() {
  return MORVANE_VERSION;
}

}  // namespace sheet
