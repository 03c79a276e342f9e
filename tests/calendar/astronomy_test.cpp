// The astronomical core against published values, each at an explicit
// tolerance. Worked examples are those of J. Meeus, Astronomical Algorithms,
// 2nd ed. (1998), numbered as there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calendar/astronomy.h"
#include "calendar/calendar_names.h"
#include "calendar/delta_t.h"

namespace ziwei::calendar {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days

double Hms(int h, int m, double s) { return (h + m / 60.0 + s / 3600.0) / 24.0; }

TEST(Arithmetic, TruncDivAndAngleMod) {
  struct Case { int a, b, want; } divs[] = {{7, 2, 3}, {-7, 2, -3}, {7, -2, -3}, {-13, 12, -1}, {-1, 12, 0}};
  for (const auto& c : divs) EXPECT_EQ(TruncDiv(c.a, c.b), c.want) << c.a << "/" << c.b;
  EXPECT_DOUBLE_EQ(AngleMod(370.0, 360.0), 10.0);
  EXPECT_DOUBLE_EQ(AngleMod(-10.0, 360.0), 350.0);
  EXPECT_DOUBLE_EQ(AngleMod(720.0, 360.0), 0.0);
}

TEST(Arithmetic, QuadrantAtanCoversHalfTurnBeyondTheRightHalfPlane) {
  struct Case { double y, x, want; } cases[] = {
      {1, 0, kPi / 2},      {-1, 0, -kPi / 2},       {0, 1, 0},
      {1, 1, kPi / 4},      {1, -1, 3 * kPi / 4},    {-1, -1, 5 * kPi / 4},
      {-1, 1, -kPi / 4},
  };
  for (const auto& c : cases) EXPECT_NEAR(QuadrantAtan(c.y, c.x), c.want, 1e-13) << c.y << "," << c.x;
}

TEST(Arithmetic, ArcSineIsExactAtTheEnds) {
  EXPECT_EQ(ArcSine(1.0), kPi / 2);
  EXPECT_EQ(ArcSine(-1.0), -kPi / 2);
  EXPECT_NEAR(ArcSine(0.5), std::asin(0.5), 1e-15);
  EXPECT_NEAR(ArcSine(-0.25), std::asin(-0.25), 1e-15);
}

// Meeus, ch. 7: example 7.a and the Gregorian dates of the chapter's table.
TEST(CivilToJulianDate, PublishedDates) {
  struct Case { int y, m, d; double h, jd; } cases[] = {
      {2000, 1, 1, 12, 2451545.0},    {2000, 1, 1, 0, 2451544.5},   {1957, 10, 4, 19.44, 2436116.31},
      {1987, 1, 27, 0, 2446822.5},    {1987, 6, 19, 12, 2446966.0}, {1988, 1, 27, 0, 2447187.5},
      {1988, 6, 19, 12, 2447332.0},   {1900, 1, 1, 0, 2415020.5},   {1600, 1, 1, 0, 2305447.5},
      {1600, 12, 31, 0, 2305812.5},   {1927, 12, 30, 12, 2425245.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CivilToJulianDate(c.y, c.m, c.d, c.h), c.jd, 1e-9) << c.y << "-" << c.m << "-" << c.d;
}

TEST(CivilToJulianDate, DayNumberIsTheLocalDate) {
  for (double h : {0.0, 0.001, 6.0, 12.0, 23.999})
    EXPECT_EQ(DayNumber(CivilToJulianDate(2000, 1, 1, h)), 2451545) << h;
  EXPECT_EQ(DayNumber(CivilToJulianDate(2000, 1, 2, 0)), 2451546);
}

TEST(IsLeapYear, GregorianRule) {
  struct Case { int y; bool leap; } cases[] = {
      {1600, true}, {1900, false}, {2000, true}, {2012, true}, {2023, false}, {2100, false}, {9996, true}};
  for (const auto& c : cases) EXPECT_EQ(IsLeapYear(c.y), c.leap) << c.y;
}

TEST(TdbMinusTt, StaysWithinTheAnnualAmplitude) {
  // The annual term is 1.658 ms; at J2000.0 (perihelion two days later) the sum is near zero.
  EXPECT_NEAR(TdbMinusTt(kJ2000), 0.0, 2e-4);
  for (double jd = kJ2000; jd < kJ2000 + 366; jd += 7) EXPECT_LE(std::fabs(TdbMinusTt(jd)), 0.00168);
  // Three months after perihelion the annual term is near its maximum.
  EXPECT_NEAR(TdbMinusTt(kJ2000 + 93), 0.00166, 3e-5);
}

TEST(SunEphemeris, DistanceAndEquinoxDirection) {
  // Perihelion season: 0.983326 AU at J2000.0.
  EXPECT_NEAR(SunEphemeris(kJ2000).distance_au, 0.983326, 1e-6);
  // JD 2451623.8: geometric longitude −24.8″, so the Sun sits just south-west
  // of the equinox: right ascension 24h − 1.52 s, declination −9.86″.
  const SunPosition s = SunEphemeris(2451623.8);
  EXPECT_NEAR(s.ra_hours, 24.0 - 1.517 / 3600.0, 0.01 / 3600.0);
  EXPECT_NEAR(s.dec_degrees * 3600.0, -9.86, 0.05);
}

TEST(RaDecToVector, Axes) {
  const Vec3 x = RaDecToVector(0, 0, 2), y = RaDecToVector(6, 0, 1), z = RaDecToVector(3, 90, 1);
  EXPECT_NEAR(x.x, 2, 1e-14);
  EXPECT_NEAR(y.y, 1, 1e-14);
  EXPECT_NEAR(y.x, 0, 1e-14);
  EXPECT_NEAR(z.z, 1, 1e-14);
}

// Meeus example 21.b: θ Persei from J2000.0 to 2028 Nov 13.19 TD, with its
// proper motion already applied (α 2h44m12.975s, δ +49°13′39.90″).
TEST(Precess, MeeusExample21b) {
  const Vec3 v = RaDecToVector(2 + 44 / 60.0 + 12.975 / 3600.0, 49 + 13 / 60.0 + 39.90 / 3600.0, 1.0);
  const Vec3 w = Precess(kJ2000, v, 2462088.69);
  const double raHours = std::atan2(w.y, w.x) * kDegreesPerRadian / 15.0;
  const double decDegrees = std::asin(w.z) * kDegreesPerRadian;
  EXPECT_NEAR(raHours * 3600.0, (2 * 60 + 46) * 60 + 11.331, 0.002);         // seconds of time
  EXPECT_NEAR(decDegrees * 3600.0, (49 * 60 + 20) * 60 + 54.54, 0.02);        // arcseconds
  // And back again.
  const Vec3 back = Precess(2462088.69, w, kJ2000);
  EXPECT_NEAR(back.x, v.x, 1e-12);
  EXPECT_NEAR(back.y, v.y, 1e-12);
  EXPECT_NEAR(back.z, v.z, 1e-12);
}

TEST(EarthState, OrbitalSpeedAndBarycentreOffset) {
  for (double jd : {kJ2000, kJ2000 + 100, kJ2000 + 200, 2415020.5}) {
    const PositionVelocity h = EarthState(jd, false), b = EarthState(jd, true);
    const double speed = std::sqrt(h.velocity.x * h.velocity.x + h.velocity.y * h.velocity.y +
                                   h.velocity.z * h.velocity.z);
    // 29.29 … 30.29 km/s
    EXPECT_GT(speed, 0.01690);
    EXPECT_LT(speed, 0.01752);
    const double r = std::sqrt(h.position.x * h.position.x + h.position.y * h.position.y +
                               h.position.z * h.position.z);
    EXPECT_NEAR(r, SunEphemeris(jd).distance_au, 1e-12);
    // The barycentre lies within about two solar radii (0.01 AU) of the Sun.
    const double dx = b.position.x - h.position.x, dy = b.position.y - h.position.y,
                 dz = b.position.z - h.position.z;
    EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.011);
    EXPECT_GT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.001);
  }
}

TEST(Aberrate, DisplacesTowardTheVelocityByTheAberrationConstant) {
  // A direction at right angles to the motion moves by v/c ≈ 20.5″ toward it.
  const Vec3 v{1, 0, 0}, ve{0, 0.0172, 0};
  const Vec3 a = Aberrate(v, ve, 0);
  const double shift = std::atan2(a.y, a.x) * kArcsecondsPerRadian;
  EXPECT_NEAR(shift, 0.0172 / 173.14463348 * kArcsecondsPerRadian, 0.01);
  // No motion, no change.
  const Vec3 same = Aberrate(Vec3{0.3, -0.4, 0.5}, Vec3{1e-30, 0, 0}, 0);
  EXPECT_NEAR(same.x, 0.3, 1e-12);
  EXPECT_NEAR(same.z, 0.5, 1e-12);
}

// Meeus example 22.a, 1987 April 10.0 TD (JDE 2446895.5): Δψ −3.788″,
// Δε +9.443″, ε₀ 23°26′27.407″, ε 23°26′36.850″; and example 12.a's
// nutation in right ascension, −0.2317 s.
TEST(Nutation, MeeusExample22a) {
  const Tilt t = EarthTilt(2446895.5);
  EXPECT_NEAR(t.dpsi, -3.788, 0.001);
  EXPECT_NEAR(t.deps, 9.443, 0.001);
  EXPECT_NEAR(t.mean_obliquity * 3600.0, (23 * 60 + 26) * 60 + 27.407, 0.001);
  EXPECT_NEAR(t.true_obliquity * 3600.0, (23 * 60 + 26) * 60 + 36.850, 0.002);
  EXPECT_NEAR(t.equation_of_equinoxes, -0.2317, 0.0002);
}

TEST(Nutation, FundamentalArgumentsAtJ2000) {
  // 1980 IAU theory (Explanatory Supplement, 1992, table 3.222.2):
  // l = 134°57′46.733″, l′ = 357°31′39.804″, F = 93°16′18.877″,
  // D = 297°51′01.307″, Ω = 125°02′40.280″.
  auto dms = [](double d, double m, double s) { return d + m / 60.0 + s / 3600.0; };
  const FundamentalArgs a = FundamentalArguments(0);
  EXPECT_NEAR(a.l * kDegreesPerRadian, dms(134, 57, 46.733), 0.001 / 3600);
  EXPECT_NEAR(a.l_prime * kDegreesPerRadian, dms(357, 31, 39.804), 0.001 / 3600);
  EXPECT_NEAR(a.f * kDegreesPerRadian, dms(93, 16, 18.877), 0.001 / 3600);
  EXPECT_NEAR(a.d * kDegreesPerRadian, dms(297, 51, 1.307), 0.001 / 3600);
  EXPECT_NEAR(a.omega * kDegreesPerRadian, dms(125, 2, 40.280), 0.001 / 3600);
  // One Julian century later Ω has gone back 5 revolutions and 134°08′10.539″ (IAU 1980 rate).
  const double omegaRate = (-5 * 1296000.0 - 482890.539) / kArcsecondsPerRadian;
  EXPECT_NEAR(AngleMod(FundamentalArguments(1).omega - a.omega - omegaRate, kTwoPi), 0.0, 1e-4);
}

TEST(Nutate, RotationKeepsLengthAndMovesTheEquinoxByDeltaPsi) {
  const double jd = 2446895.5;
  const Vec3 v{0.2, -0.7, 0.4};
  const Vec3 w = Nutate(jd, v);
  EXPECT_NEAR(w.x * w.x + w.y * w.y + w.z * w.z, 0.69, 1e-14);
  // The mean equinox direction, seen in the true frame, lies at right ascension −Δψ cos ε.
  const Vec3 e = Nutate(jd, Vec3{1, 0, 0});
  const Tilt t = EarthTilt(jd);
  EXPECT_NEAR(std::atan2(e.y, e.x) * kArcsecondsPerRadian, t.dpsi * std::cos(t.true_obliquity * kRadiansPerDegree),
              1e-6);
}

// Instants of equinoxes and solstices (TT): Meeus example 27.a, 1962 June
// solstice JDE 2437837.39245; the 2000 March equinox at 07:35 UT plus
// ΔT 63.8 s (JDE 2451623.81689).
TEST(SolarTermAngle, EquinoxAndSolsticeInstants) {
  EXPECT_NEAR(SolarTermAngle(2437837.39245), 180.0, 0.0002);
  EXPECT_NEAR(SolarTermAngle(2451623.81689), 90.0, 0.0002);
  EXPECT_NEAR(FindSolarTermInstant(2437833.0, 2437842.0, 180.0), 2437837.39245, 30 * kSecond);
  EXPECT_NEAR(FindSolarTermInstant(2451620.0, 2451629.0, 90.0), 2451623.81689, 30 * kSecond);
}

TEST(SolarTermAngle, RangeAndWrapAtTheWinterSolstice) {
  // 2000 December solstice, about 2000-12-21 13:37 UT.
  const double jd = FindSolarTermInstant(CivilToJulianDate(2000, 12, 18, 12), CivilToJulianDate(2000, 12, 25, 12), 0);
  EXPECT_GT(SolarTermAngle(jd - 0.01), 359.9);
  EXPECT_LT(SolarTermAngle(jd - 0.01), 360.0);
  EXPECT_LT(SolarTermAngle(jd + 0.01), 0.1);
  EXPECT_GE(SolarTermAngle(jd + 0.01), 0.0);
}

// Reference root by plain bisection to 1e-9 day.
double BisectTerm(double lo, double hi, double target) {
  auto residual = [&](double x) { return AngleMod(SolarTermAngle(x) - target + 180.0, 360.0) - 180.0; };
  while (hi - lo > 1e-9) {
    const double mid = 0.5 * (lo + hi);
    (residual(mid) < 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(FindSolarTermInstant, KnownToTheSecond) {
  struct Case { int y, m, d0; double target; } cases[] = {
      {2012, 2, 1, 45},  {2021, 12, 15, 360}, {2021, 12, 15, 0},  {1984, 7, 15, 210},
      {1650, 3, 15, 90}, {2083, 2, 1, 45},    {2400, 9, 15, 270}, {1928, 1, 1, 15},
  };
  for (const auto& c : cases) {
    const double lo = CivilToJulianDate(c.y, c.m, c.d0, 12), hi = CivilToJulianDate(c.y, c.m, c.d0 + 9, 12);
    const double found = FindSolarTermInstant(lo, hi, c.target);
    EXPECT_NEAR(found, BisectTerm(lo, hi, c.target), 0.1 * kSecond) << c.y << "-" << c.m << " " << c.target;
    // Another window around the same term gives the same instant.
    EXPECT_NEAR(FindSolarTermInstant(lo - 2.3, hi + 1.7, c.target), found, 0.1 * kSecond);
  }
}

TEST(FindSolarTermInstant, SolsticeTargetsZeroAnd360Agree) {
  const double lo = CivilToJulianDate(2012, 12, 15, 12), hi = CivilToJulianDate(2012, 12, 24, 12);
  EXPECT_NEAR(FindSolarTermInstant(lo, hi, 0), FindSolarTermInstant(lo, hi, 360), 0.1 * kSecond);
}

TEST(FindSolarTermInstant, ATermOutsideTheWindowGivesTheNearerEnd) {
  // 立春 2012 falls on 4 February; windows that miss it.
  const double early = CivilToJulianDate(2012, 1, 20, 12), late = CivilToJulianDate(2012, 2, 10, 12);
  EXPECT_EQ(FindSolarTermInstant(early, early + 9, 45), early + 9);
  EXPECT_EQ(FindSolarTermInstant(late, late + 9, 45), late);
}

// Published instants, Beijing time (UTC+8), to the minute: the terms from the
// almanacs of the Purple Mountain Observatory (中国天文年历, as printed in the
// Hong Kong Observatory's 公历与农历日期对照表) and the equinoxes and solstices
// of the U.S. Naval Observatory's "Earth's Seasons" tables (UT + 8 h).
// A published minute is rounded, so the instant lies within 30 s of it; the
// calendar adds up to about 20 s of its own in these years. Without ΔT every
// one of them would come out more than a minute late, and 2021 冬至 on the 22nd.
TEST(ComputeYearSolarTerms, PublishedInstants) {
  struct Case { int y, term, m, d, h, min; const char* source; } cases[] = {
      {2021, 23, 12, 21, 23, 59, "冬至 2021-12-21 23:59 (PMO; USNO 15:59 UT)"},
      {2024, 5, 3, 20, 11, 6, "春分 2024-03-20 11:06 (PMO; USNO 03:06 UT)"},
      {2000, 23, 12, 21, 21, 37, "冬至 2000-12-21 21:37 (USNO 13:37 UT)"},
      {2000, 5, 3, 20, 15, 35, "春分 2000-03-20 15:35 (USNO 07:35 UT)"},
      {2012, 2, 2, 4, 18, 22, "立春 2012-02-04 18:22 (PMO)"},
      {2023, 2, 2, 4, 10, 42, "立春 2023-02-04 10:42 (PMO)"},
      {2024, 2, 2, 4, 16, 27, "立春 2024-02-04 16:27 (PMO)"},
  };
  for (const auto& c : cases) {
    const double got = ComputeYearSolarTerms(c.y).terms[c.term];
    const double published = CivilToJulianDate(c.y, c.m, c.d, 0) + Hms(c.h, c.min, 0);
    EXPECT_NEAR(got - published, 0.0, 50 * kSecond) << c.source;
    EXPECT_EQ(DayNumber(got), JulianDayNumber(c.y, c.m, c.d)) << c.source;
  }
}

// Terms within minutes of local midnight, where the day of the term hangs on
// the seconds. The expected times are those of an independent ephemeris (the
// Earth of ERFA's eraEpv00 with IAU 2006/2000A precession-nutation, see
// reference_ephemeris_test.cpp) with the same ΔT; the calendar keeps to them
// within 31 s here and puts each term on the day of its instant.
TEST(ComputeYearSolarTerms, TermsNearMidnightLandOnTheirDay) {
  struct Case { int y, term, m, d; double minutesFromMidnight; } cases[] = {
      {1982, 0, 1, 6, 2.57},      // 小寒 00:02:34
      {2008, 9, 5, 21, 0.87},     // 小满 00:00:52
      {2014, 4, 3, 6, 2.24},      // 惊蛰 00:02:14
      {2016, 12, 7, 7, 3.34},     // 小暑 00:03:20
      {2013, 13, 7, 22, -4.04},   // 大暑 23:55:58
      {2019, 11, 6, 21, -5.79},   // 夏至 23:54:12
      {1945, 21, 11, 22, -4.85},  // 小雪 23:55:09
      {2085, 0, 1, 4, -3.99},     // 小寒 23:56:01
      {2021, 23, 12, 21, -0.75},  // 冬至 23:59:15
  };
  for (const auto& c : cases) {
    const double instant = ComputeYearSolarTerms(c.y).terms[c.term];
    const std::string what = std::to_string(c.y) + " " + std::string(kTermNames[c.term]);
    EXPECT_EQ(DayNumber(instant), JulianDayNumber(c.y, c.m, c.d)) << what;
    const double midnight = c.minutesFromMidnight > 0 ? CivilToJulianDate(c.y, c.m, c.d, 0)
                                                      : CivilToJulianDate(c.y, c.m, c.d + 1, 0);
    EXPECT_NEAR((instant - midnight) * 1440.0, c.minutesFromMidnight, 35.0 / 60.0) << what;
  }
}

TEST(ComputeYearSolarTerms, ZoneOffsetsOf1927And1928) {
  struct Case { int y; double offset; } cases[] = {{1927, kZoneOffsetMeanTime}, {1928, kZoneOffsetBeijing}};
  EXPECT_NEAR(kZoneOffsetMeanTime * 86400.0, 7 * 3600 + 45 * 60 + 40, 1e-6);  // 7 h 45 min 40 s
  for (const auto& c : cases) {
    const YearSolarTerms st = ComputeYearSolarTerms(c.y);
    const double lo = CivilToJulianDate(c.y, 2, 1, 12);
    EXPECT_NEAR(st.terms[2] - TtToUt(FindSolarTermInstant(lo, lo + 9, 45)), c.offset, 1e-9) << c.y;
    const double wlo = CivilToJulianDate(c.y - 1, 12, 18, 12);
    EXPECT_NEAR(st.previous_winter_solstice - TtToUt(FindSolarTermInstant(wlo, wlo + 7, 0)), c.offset, 1e-9) << c.y;
  }
}

TEST(ComputeYearSolarTerms, TermsAreFifteenDegreesApartInOrder) {
  const YearSolarTerms st = ComputeYearSolarTerms(2012);
  EXPECT_GT(st.terms[0] - st.previous_winter_solstice, 14.0);
  for (int i = 1; i < 24; ++i) {
    EXPECT_GT(st.terms[i] - st.terms[i - 1], 14.0) << i;
    EXPECT_LT(st.terms[i] - st.terms[i - 1], 16.0) << i;
  }
}

// The dynamical time of a local Julian date: UT plus ΔT, solved by iteration
// (ΔT changes by far less than a second over its own size).
double TtOfLocal(double local, double offset) {
  const double ut = local - offset;
  double tt = ut;
  for (int i = 0; i < 4; ++i) tt = ut + DeltaTSeconds(DecimalYear(tt)) * kSecond;
  return tt;
}

// Far from the present the terms drift days away from their usual dates (the
// calendar year is a little long, and ΔT reaches days). Every term of the
// whole range must still be found exactly, never cut off at a window end:
// the angle at the found instant is the target, and the previous solstice of
// a year is the 冬至 of the year before.
TEST(ComputeYearSolarTerms, EveryTermFoundFrom1600To9999) {
  for (int year = 1600; year <= 9999; year += 7) {
    const YearSolarTerms st = ComputeYearSolarTerms(year);
    const double offset = ZoneOffsetForYear(year);
    for (int i = 0; i < 24; ++i) {
      const double tt = TtOfLocal(st.terms[i], offset);
      const double residual = std::remainder(SolarTermAngle(tt) - 15.0 * (i + 1), 360.0);
      ASSERT_NEAR(residual, 0.0, 1e-4) << year << " term " << i;
    }
    const double solsticeResidual =
        std::remainder(SolarTermAngle(TtOfLocal(st.previous_winter_solstice, offset)), 360.0);
    ASSERT_NEAR(solsticeResidual, 0.0, 1e-4) << year;
    if (year > 1600 && year != 1928) {
      EXPECT_NEAR(st.previous_winter_solstice, ComputeYearSolarTerms(year - 1).terms[23], 1e-9) << year;
    }
  }
}

// Meeus example 49.a (k = −283, 1977 Feb 18): JDE 2443192.65118; the
// 1st-edition mean phase used here gives 2443192.651174.
TEST(MoonPhaseInstant, PublishedNewMoons) {
  EXPECT_NEAR(MoonPhaseInstant(-283), 2443192.65118, 1e-5);
  // k = 0: 2000-01-06 18:14 UT, JDE about 2451550.26; 02:15 on the 7th at +8 h.
  EXPECT_NEAR(MoonPhaseInstant(0), 2451550.26, 0.001);
  EXPECT_EQ(DayNumber(MoonPhaseInstant(0) + kZoneOffsetBeijing), JulianDayNumber(2000, 1, 7));
}

// Published new moons, Beijing time: the U.S. Naval Observatory's "Phases of
// the Moon" (UT, to the minute, + 8 h); the eclipse new moons agree with
// F. Espenak's NASA eclipse pages. A published minute is rounded, so the
// instant lies within 30 s of it; Meeus's series adds up to about 17 s.
// 2033-12-22 02:46:50 is the new moon after the 2033 winter solstice on which
// that year's 闰十一月 turns, as quoted to the second in discussions of it.
TEST(ListNewMoons, PublishedNewMoonsInBeijingTime) {
  struct Case { int y, m, d, h, min, s; const char* source; } cases[] = {
      {2023, 1, 22, 4, 53, 0, "2023-01-22 04:53 (USNO 01-21 20:53 UT), 2023 春节"},
      {2033, 12, 22, 2, 46, 50, "2033-12-22 02:46:50"},
      {2000, 1, 7, 2, 14, 0, "2000-01-07 02:14 (USNO 01-06 18:14 UT)"},
      {2009, 7, 22, 10, 35, 0, "2009-07-22 10:35 (USNO 02:35 UT, total solar eclipse)"},
      {2017, 8, 22, 2, 30, 0, "2017-08-22 02:30 (USNO 08-21 18:30 UT, total solar eclipse)"},
      {2020, 6, 21, 14, 41, 0, "2020-06-21 14:41 (USNO 06:41 UT, annular solar eclipse)"},
      {2024, 4, 9, 2, 21, 0, "2024-04-09 02:21 (USNO 04-08 18:21 UT, total solar eclipse)"},
  };
  for (const auto& c : cases) {
    const double published = CivilToJulianDate(c.y, c.m, c.d, 0) + Hms(c.h, c.min, c.s);
    const std::vector<double> moons = ListNewMoons(published - 2, published + 2);
    ASSERT_EQ(moons.size(), 1u) << c.source;
    EXPECT_NEAR(moons[0] - published, 0.0, (c.s ? 30 : 40) * kSecond) << c.source;
    EXPECT_EQ(DayNumber(moons[0]), JulianDayNumber(c.y, c.m, c.d)) << c.source;
  }
}

TEST(ListNewMoons, WindowEdges) {
  const double first = LocalFromTt(MoonPhaseInstant(0), kZoneOffsetBeijing);
  const double second = LocalFromTt(MoonPhaseInstant(1), kZoneOffsetBeijing);
  // Start exactly on a new moon: it comes first.
  const std::vector<double> on = ListNewMoons(first, first + 45);
  ASSERT_EQ(on.size(), 2u);
  EXPECT_DOUBLE_EQ(on[0], first);
  EXPECT_DOUBLE_EQ(on[1], second);
  // No new moon before the end: the next one is still returned.
  const std::vector<double> none = ListNewMoons(first + 1, first + 5);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_DOUBLE_EQ(none[0], second);
  // A year holds 12 or 13, in order and a lunation apart.
  const std::vector<double> year = ListNewMoons(CivilToJulianDate(2012, 1, 1, 0), CivilToJulianDate(2013, 1, 1, 0));
  ASSERT_GE(year.size(), 12u);
  for (std::size_t i = 1; i < year.size(); ++i) {
    EXPECT_GT(year[i] - year[i - 1], 29.2);
    EXPECT_LT(year[i] - year[i - 1], 29.9);
  }
  EXPECT_LT(year.back(), CivilToJulianDate(2013, 1, 1, 0));
}

TEST(ListNewMoons, OffsetFollowsTheWindowStart) {
  // The switch at JD 2425245 (1927-12-30 12:00): the same new moon of
  // 1928-01-23 (local) carries mean time or +8 h depending on where the window starts.
  const std::vector<double> before = ListNewMoons(2425244.9, 2425280);
  const std::vector<double> after = ListNewMoons(2425245.0, 2425280);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NEAR(after[0] - before[0], kZoneOffsetBeijing - kZoneOffsetMeanTime, 1e-9);
  EXPECT_EQ(DayNumber(after[0]), JulianDayNumber(1928, 1, 23));
}

}  // namespace
}  // namespace ziwei::calendar
