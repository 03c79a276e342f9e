#include "calendar/solar_time.h"

#include <cmath>

#include "calendar/astronomy.h"

namespace ziwei::calendar {

// Inputs: jd, Julian date (TT). Returns E in minutes of time.
// The apparent right ascension is taken on the true equator of date from the
// apparent ecliptic longitude (the Sun's latitude, under 1″, is neglected).
double EquationOfTimeMinutes(double jd) {
  const double tau = (jd - kJ2000) / 365250.0;  // Julian millennia
  const double l0 =
      280.4664567 +
      tau * (360007.6982779 + tau * (0.03032028 + tau * (1.0 / 49931.0 + tau * (-1.0 / 15300.0 - tau / 2000000.0))));
  const Tilt tilt = EarthTilt(jd);
  const double eps = tilt.true_obliquity * kRadiansPerDegree;
  const double lambda = (SolarTermAngle(jd) - 90.0) * kRadiansPerDegree;
  const double alpha = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) * kDegreesPerRadian;
  double e = l0 - 0.0057183 - alpha + tilt.dpsi / 3600.0 * std::cos(eps);
  e = AngleMod(e + 180.0, 360.0) - 180.0;  // degrees, near zero
  return e * 4.0;                          // 1° of hour angle = 4 minutes
}

namespace {

long long SecondOfDayNumber(const ClockTime& t) {
  return static_cast<long long>(DayNumberOf(t.date)) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

ClockTime AddSeconds(const ClockTime& t, long long seconds) {
  const long long total = SecondOfDayNumber(t) + seconds;
  long long day = total / 86400, rest = total % 86400;
  if (rest < 0) rest += 86400, --day;
  ClockTime out;
  out.date = DateOfDayNumber(static_cast<int>(day));
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

long long SecondsBetween(const ClockTime& a, const ClockTime& b) { return SecondOfDayNumber(b) - SecondOfDayNumber(a); }

ApparentSolarTime ToApparentSolarTime(const ClockTime& standard, double longitude, double zoneMeridian) {
  const double zoneHours = zoneMeridian / 15.0;
  const double jdUt = CivilToJulianDate(standard.date.year, standard.date.month, standard.date.day,
                                        standard.hour + standard.minute / 60.0 + standard.second / 3600.0) -
                      zoneHours / 24.0;
  ApparentSolarTime out;
  out.longitude_minutes = (longitude - zoneMeridian) * 4.0;
  out.equation_minutes = EquationOfTimeMinutes(jdUt);
  const double shift = (out.longitude_minutes + out.equation_minutes) * 60.0;
  out.time = AddSeconds(standard, std::llround(shift));
  return out;
}

}  // namespace ziwei::calendar
