// SPDX-License-Identifier: GPL-2.0-or-later
#include "calculation_texts.h"

#include "calculation.h"

namespace calc {

WindLoadResult CalculateWindLoadWithTexts(char separator) {
  CalculateWindLoad();
  const double unrounded = LastUnroundedWindLoad();
  return WindLoadResult{
      HeightCoefficient,
      FluctuationCoefficient,
      GustCoefficient,
      unrounded,
      WindLoad,
      WindLoadTexts{
          NumberToText(RoughnessCategory, separator),
          NumberToText(CalcHeight, separator),
          NumberToText(BasicPressure, separator),
          NumberToText(ShapeCoefficient, separator),
          NumberToText(HeightCoefficient, separator),
          NumberToText(FluctuationCoefficient, separator),
          NumberToText(GustCoefficient, separator),
          NumberToText(unrounded, separator),
          NumberToText(WindLoad, separator),
      },
  };
}

}  // namespace calc
