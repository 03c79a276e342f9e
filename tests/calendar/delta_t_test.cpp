// ΔT against its published sources.
#include <gtest/gtest.h>

#include <cmath>

#include "calendar/astronomy.h"
#include "calendar/delta_t.h"

namespace ziwei::calendar {
namespace {

// Observed ΔT, from the table "Historical values of Delta T" of F. Espenak and
// J. Meeus (NASA eclipse web site; after Morrison & Stephenson 2004 and the
// IERS): the polynomials were fitted to these, and stay within a second of
// them from 1900 on, within two seconds before.
TEST(DeltaT, FollowsTheObservedValues) {
  struct Case { double year, observed, tolerance; } cases[] = {
      {1600, 120, 2},    {1700, 9, 2},      {1750, 13, 2},     {1800, 14, 2},     {1850, 7, 2},
      {1900, -3, 1},     {1950, 29.1, 1},   {1955, 31.1, 1},   {1960, 33.2, 1},   {1965, 35.7, 1},
      {1970, 40.2, 1},   {1975, 45.5, 1},   {1980, 50.5, 1},   {1985, 54.3, 1},   {1990, 56.9, 1},
      {1995, 60.8, 1},   {2000, 63.8, 1},   {2005, 64.7, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(DeltaTSeconds(c.year), c.observed, c.tolerance) << c.year;
}

// The published expressions' own values at their reference years, and the
// long-term parabola −20 + 32 u² beyond 2150 and before −500.
TEST(DeltaT, PublishedExpressions) {
  struct Case { double year, seconds; } cases[] = {
      {1600, 120.0},   {1700, 8.83},    {1800, 13.72},  {1860, 7.62},   {1900, -2.79}, {1920, 21.20},
      {1950, 29.07},   {1975, 45.45},   {2000, 63.86},  {2010, 66.70},  {2150, 328.48},
      {3000, -20 + 32 * 11.8 * 11.8},   {-1000, -20 + 32 * 28.2 * 28.2},
  };
  for (const auto& c : cases) EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 0.01) << c.year;
  // 2050: the 2005–2050 polynomial and the 2050–2150 expression both give 93 s.
  EXPECT_NEAR(DeltaTSeconds(2050), 93.0, 0.01);
}

// The segments are fitted separately; where one hands over to the next the
// curve must not jump (the largest step, 0.25 s, is at 1600).
TEST(DeltaT, ContinuousAtEveryJoin) {
  for (double join : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0,
                      2050.0, 2150.0}) {
    const double before = DeltaTSeconds(join - 1e-9), after = DeltaTSeconds(join);
    EXPECT_LT(std::fabs(after - before), 0.3) << join;
  }
}

// Every year the calendar offers has a finite value; from 2150 on the
// parabola only grows (about 2.5 days at 9999).
TEST(DeltaT, DefinedAndRisingFar) {
  double last = DeltaTSeconds(2150);
  for (double y = 2151; y <= 10001; y += 50) {
    const double dt = DeltaTSeconds(y);
    ASSERT_TRUE(std::isfinite(dt)) << y;
    EXPECT_GT(dt, last) << y;
    last = dt;
  }
  EXPECT_NEAR(DeltaTSeconds(9999) / 86400.0, 2.48, 0.01);
  for (double y = 1599; y <= 2150; y += 0.25) ASSERT_TRUE(std::isfinite(DeltaTSeconds(y))) << y;
}

TEST(DeltaT, DecimalYearAndConversion) {
  EXPECT_DOUBLE_EQ(DecimalYear(kJ2000), 2000.0);
  EXPECT_NEAR(DecimalYear(CivilToJulianDate(2024, 7, 2, 0)), 2024.5, 0.002);
  // 2000-01-01 12:00 TT is 11:58:56.1 UT (ΔT 63.86 s).
  EXPECT_NEAR((kJ2000 - TtToUt(kJ2000)) * 86400.0, 63.86, 0.01);
}

}  // namespace
}  // namespace ziwei::calendar
