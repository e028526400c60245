// SPDX-License-Identifier: GPL-2.0-or-later
#include "calculation_texts.h"

#include "calculation.h"

namespace calc {

namespace {

WindLoadResult WithTexts(const code2001::Inputs& in, const code2001::Result& r, char separator) {
  return WindLoadResult{
      r.heightCoefficient,
      r.fluctuationCoefficient,
      r.gustCoefficient,
      r.unroundedWindLoad,
      r.windLoad,
      WindLoadTexts{
          NumberToText(in.category, separator),
          NumberToText(in.height, separator),
          NumberToText(in.basicPressure, separator),
          NumberToText(in.shapeCoefficient, separator),
          NumberToText(r.heightCoefficient, separator),
          NumberToText(r.fluctuationCoefficient, separator),
          NumberToText(r.gustCoefficient, separator),
          NumberToText(r.unroundedWindLoad, separator),
          NumberToText(r.windLoad, separator),
      },
  };
}

}  // namespace

WindLoadResult CalculateWindLoadWithTexts(char separator) {
  CalculateWindLoad();
  const code2001::Inputs in{RoughnessCategory, CalcHeight, BasicPressure, ShapeCoefficient};
  const code2001::Result r{HeightCoefficient, FluctuationCoefficient, GustCoefficient,
                           LastUnroundedWindLoad(), WindLoad};
  return WithTexts(in, r, separator);
}

WindLoadResult CalculateWindLoad2001WithTexts(const code2001::Inputs& in, char separator) {
  return WithTexts(in, code2001::CalculateWindLoad2001(in), separator);
}

}  // namespace calc
