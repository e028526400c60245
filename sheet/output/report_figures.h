// SPDX-License-Identifier: GPL-2.0-or-later
// The drawings the calculation report embeds, each an <svg> element, so that a window shows the
// report's own pictures rather than drawing them again.
#pragma once

#include <string>
#include <vector>

#include "sheet/model/sheet.h"
#include "sheet/model/zone_summary.h"

namespace sheet {

struct Figure {
  std::string svg;      // an <svg> element
  std::string caption;  // in the user's language; empty where the report gives none
};

// The drawings of a zone summary in the report's order: the colour scale, each direction's
// faces (the roof's plan for each roof case, then the walls), each direction's plot of the
// walls' wk over height.
struct ZoneFigures {
  Figure keyPlan;  // the façades named on the plan
  Figure legend;
  struct Direction {
    std::string title;  // "wind on B: W = 40 m, L = 20 m, E = 40 m, H/L = 3"
    std::vector<Figure> faces;
  };
  std::vector<Direction> directions;
  std::vector<Figure> plots;
};
ZoneFigures ZoneSummaryFigures(const ZoneSummary& summary);

// The plots of a sheet of heights: wk, then μz and βgz.
std::vector<Figure> HeightPlots(const Sheet& sheet);

}  // namespace sheet
