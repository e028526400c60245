// SPDX-License-Identifier: GPL-2.0-or-later
// The presets of the code in force as zones of Table 8.3.3.
#pragma once

#include "calc/local_coefficients.h"
#include "calc/wind_load_2012.h"

namespace sheet {

// The zone a preset of the code in force names.
calc::code2012::Zone ZoneOfPreset(const calc::code2012::LocalPreset& preset);

}  // namespace sheet
