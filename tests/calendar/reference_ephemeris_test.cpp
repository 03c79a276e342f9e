// The calendar's instants against independent modern theories, every solar
// term and every new moon from 1900 to 2100, compared in dynamical time (the
// conversion to UT is the same ΔT for both and is checked on its own).
//
// Reference Sun: the Earth of ERFA's eraEpv00 (a fit to JPL DE405, 4.6 km on
// 1900–2100), aberration by eraAb, IAU 2006/2000A precession-nutation
// (eraPnm06a, eraNut06a, eraObl06). Reference Moon: the ELP 2000-82B lunar
// theory as carried by libnova, light time applied. Both give apparent longitudes of date to about 0.1″ for the Sun
// and about 1″ for the Moon, i.e. about 3 s in a term and 2 s in a new moon
// (the reference puts the 1962 June solstice at 21:24:39 TD, Meeus gives
// 21:24:42 from the complete VSOP87, Astronomical Algorithms, ex. 27.a).
#include <gtest/gtest.h>

#include <erfa.h>
#include <libnova/lunar.h>

#include <cmath>
#include <cstdio>

#include "calendar/astronomy.h"

namespace ziwei::calendar {
namespace {

constexpr double kMjd0 = 2400000.5;

// Precession-nutation of date and the true obliquity at jd (TT).
struct TrueFrame {
  double rnpb[3][3];
  double obliquity;
  explicit TrueFrame(double jd) {
    eraPnm06a(kMjd0, jd - kMjd0, rnpb);
    double dpsi = 0, deps = 0;
    eraNut06a(kMjd0, jd - kMjd0, &dpsi, &deps);
    obliquity = eraObl06(kMjd0, jd - kMjd0) + deps;
  }
  // Ecliptic longitude of date (radians) of a GCRS direction.
  double Longitude(double p[3]) {
    double q[3];
    eraRxp(rnpb, p, q);
    return std::atan2(q[1] * std::cos(obliquity) + q[2] * std::sin(obliquity), q[0]);
  }
};

double ReferenceSunLongitude(double jd) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(kMjd0, jd - kMjd0, pvh, pvb);
  double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  const double r = eraPm(sun);
  double unit[3], v[3], apparent[3];
  eraSxp(1.0 / r, sun, unit);
  constexpr double kLightAuPerDay = 173.1446326846693;
  eraSxp(1.0 / kLightAuPerDay, pvb[1], v);
  eraAb(unit, v, r, std::sqrt(1.0 - eraPm(v) * eraPm(v)), apparent);
  return TrueFrame(jd).Longitude(apparent);
}

// Terms of ELP below 1e-8 rad (0.002″) are left out: their sum stays far
// under an arcsecond, and the series is then fast enough to test 200 years.
constexpr double kElpTruncation = 1e-8;

double ReferenceMoonLongitude(double jd) {
  ln_rect_posn m{};
  ln_get_lunar_geo_posn(jd, &m, kElpTruncation);
  const double km = std::sqrt(m.X * m.X + m.Y * m.Y + m.Z * m.Z);
  ln_get_lunar_geo_posn(jd - km / 299792.458 / 86400.0, &m, kElpTruncation);
  // ELP's frame: the mean ecliptic and equinox of J2000, to the J2000 equator.
  const double e0 = 84381.406 / 206264.80624709636;
  double p[3] = {m.X, m.Y * std::cos(e0) - m.Z * std::sin(e0), m.Y * std::sin(e0) + m.Z * std::cos(e0)};
  return TrueFrame(jd).Longitude(p);
}

// Newton steps from a guess within a minute, on a longitude difference growing at `rate` radians per day.
template <typename F>
double Root(double guess, double rate, F residual) {
  double x = guess;
  for (int i = 0; i < 3; ++i) x -= std::remainder(residual(x), 2 * kPi) / rate;
  return x;
}

// The 50-term solar series is good to about 2″ here (the Sun moves 1″ in
// 24 s): measured, 13 s rms and 48 s at worst, 2 % of the terms beyond 30 s.
TEST(ReferenceEphemeris, SolarTermsFrom1900To2100WithinFiftySeconds) {
  double worst = 0, sumSquares = 0;
  int count = 0, beyondThirty = 0;
  for (int year = 1900; year <= 2100; ++year) {
    for (int i = 0; i < 24; ++i) {
      const SolarTermWindow w = SolarTermSearchWindow(year, i);
      const double target = 15.0 * (i + 1);
      const double ours = FindSolarTermInstant(w.lo, w.hi, target);
      const double reference = Root(ours, kTwoPi / 365.2422, [&](double jd) {
        return ReferenceSunLongitude(jd) - (target - 90.0) * kRadiansPerDegree;
      });
      const double seconds = (ours - reference) * 86400.0;
      ASSERT_LT(std::fabs(seconds), 50.0) << year << " term " << i;
      if (std::fabs(seconds) > 30.0) ++beyondThirty;
      worst = std::max(worst, std::fabs(seconds));
      sumSquares += seconds * seconds;
      ++count;
    }
  }
  const double rms = std::sqrt(sumSquares / count);
  std::printf("solar terms 1900-2100: %d, largest difference %.1f s, rms %.1f s, %d beyond 30 s\n", count, worst, rms,
              beyondThirty);
  EXPECT_LT(rms, 15.0);
  EXPECT_LT(beyondThirty, count / 25);
}

// Meeus's new-moon series: measured, 4.5 s rms and 17 s at worst.
TEST(ReferenceEphemeris, NewMoonsFrom1900To2100WithinThirtySeconds) {
  double worst = 0, sumSquares = 0;
  int count = 0;
  const int first = static_cast<int>(std::ceil((CivilToJulianDate(1900, 1, 1, 0) - 2451550.1) / 29.530588853));
  const int last = static_cast<int>(std::floor((CivilToJulianDate(2101, 1, 1, 0) - 2451550.1) / 29.530588853));
  for (int k = first; k <= last; ++k) {
    const double ours = MoonPhaseInstant(k);
    const double reference = Root(ours, kTwoPi / 29.530589,
                                  [](double jd) { return ReferenceMoonLongitude(jd) - ReferenceSunLongitude(jd); });
    const double seconds = (ours - reference) * 86400.0;
    ASSERT_LT(std::fabs(seconds), 30.0) << "lunation " << k;
    worst = std::max(worst, std::fabs(seconds));
    sumSquares += seconds * seconds;
    ++count;
  }
  const double rms = std::sqrt(sumSquares / count);
  std::printf("new moons 1900-2100: %d, largest difference %.1f s, rms %.1f s\n", count, worst, rms);
  EXPECT_LT(rms, 8.0);
}

}  // namespace
}  // namespace ziwei::calendar
