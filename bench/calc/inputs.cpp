// SPDX-License-Identifier: GPL-2.0-or-later
#include "inputs.h"

#include <cmath>
#include <random>

#include "calc/calculation.h"
#include "calc/wind_load_2001.h"

namespace bench {

const Example kExamples[kExampleCount] = {
    {2, 10, 0.4, 1.2, {"0.854", "2", "1.2", "10", "0.4", "1", "1.78", "0.5", "0.854"}, "0.8544"},
    {3,
     50,
     0.4,
     1.2,
     {"1.036", "3", "1.2", "50", "0.4", "1.250626175171", "1.72573272763362", "0.515136898608012",
      "1.036"},
     "1.03595832985337"},
    {3,
     10,
     0.4,
     1.2,
     {"0.62", "3", "1.2", "10", "0.4", "0.616", "2.0978", "0.734", "0.62"},
     "0.620277504"},
    {1,
     10,
     0.4,
     1.2,
     {"1.08", "1", "1.2", "10", "0.4", "1.379", "1.63208", "0.387", "1.08"},
     "1.0803063936"},
    {1,
     20,
     0.55,
     2.0,
     {"2.822", "1", "2", "20", "0.55", "1.62858888011132", "1.57524722225696", "0.356112620791827",
      "2.822"},
     "2.82197312055333"},
    {2,
     50,
     0.4,
     1.2,
     {"1.268", "2", "1.2", "50", "0.4", "1.67367219579172", "1.57794672251969", "0.386486922763872",
      "1.268"},
     "1.2676634668425"},
    {4,
     100,
     0.35,
     2.2,
     {"1.737", "4", "2.2", "100", "0.35", "1.26598080236012", "1.78216659799469",
      "0.613854123746683", "1.737"},
     "1.73726529874492"},
    {4,
     5,
     0.5,
     1.2,
     {"0.404", "4", "1.2", "5", "0.5", "0.20980175781289", "3.21264908394377", "1.50790567746485",
      "0.404"},
     "0.404411655028424"},
    {2,
     1,
     0.4,
     1.2,
     {"0.5", "2", "1.2", "1", "0.4", "0.478630092322638", "2.17644139596388", "0.722719885372964",
      "0.5"},
     "0.500020966216801"},
    {4,
     0.01,
     0.4,
     1.2,
     {"0.04", "4", "1.2", "0.01", "0.4", "0.00503996035202634", "16.3662915502448",
      "9.728932218903", "0.04"},
     "0.03959302105101"},
};

void StoreInputs(const Example& e) {
  calc::RoughnessCategory = e.category;
  calc::CalcHeight = e.height;
  calc::BasicPressure = e.pressure;
  calc::ShapeCoefficient = e.shape;
}

calc::code2001::Inputs InputsOf(const Example& e) {
  return {e.category, e.height, e.pressure, e.shape};
}

DisplayValues ExampleDisplayValues() {
  DisplayValues d;
  for (const Example& e : kExamples) {
    const calc::code2001::Result r = calc::code2001::CalculateWindLoad2001(InputsOf(e));
    const long double shown[9] = {r.windLoad,        static_cast<long double>(e.category),
                                  e.shape,           e.height,
                                  e.pressure,        r.heightCoefficient,
                                  r.gustCoefficient, r.fluctuationCoefficient,
                                  r.windLoad};
    for (int i = 0; i < 9; ++i) {
      d.values.push_back(shown[i]);
      d.texts.emplace_back(e.texts[i]);
    }
  }
  return d;
}

std::vector<long double> WideValues() {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // Most values need an exponent; every fourth lies in the next decade from 10^-6 up to 10^17,
  // across the change of notation.
  std::uniform_int_distribution<int> exponent(-300, 300);
  std::vector<long double> values;
  for (int i = 0; i < 90; ++i) {
    const int e = i % 4 == 0 ? -6 + i / 4 : exponent(random);
    const double v = mantissa(random) * std::pow(10.0, e);
    values.push_back(i % 2 ? -v : v);
  }
  return values;
}

std::vector<std::string> TypedTexts() {
  return {"0.4", "50",   "1.2", "0.35", "2.2", "10",  "100",  "0.55", "20",  "5",
          "1",   "0.01", "2",   "0.5",  "30",  "1.5", "0.45", "0.75", "15",  "2.0",
          "60",  "0.3",  "80",  "1.3",  "0.6", "25",  "0.8",  "40",   "1.1", "0.25"};
}

std::vector<std::string> LongTexts() {
  return {"12345678901234567890123",
          "1.2345678901234567e-5",
          "  -2.5e-1  ",
          "6.02214076e23",
          "1e-300",
          "1.7976931348623157e308",
          "0.000012345",
          "3.14159265358979323846",
          "1E3",
          "9.999999999999999999e307",
          "123456.789e-3",
          "0.62027750400000000001",
          "4.94065645841247E-324",
          "2.2250738585072014e-308",
          "1.250626175171E0",
          "0.515136898608012",
          "-16.3662915502448",
          "99999999999999999999999999999999",
          "1e500",
          "   7.5E+12   "};
}

}  // namespace bench
