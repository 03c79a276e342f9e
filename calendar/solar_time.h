// Local apparent solar time (真太阳时): the equation of time from the
// calendar's own solar series, and the conversion of a zone clock time at a
// longitude into the time the Sun keeps there.
#pragma once

#include "calendar/civil_date.h"

namespace ziwei::calendar {

// Inputs: jd, Julian date (TT; a UT date differs by far less than the
// series' accuracy here). Returns the equation of time in minutes: apparent
// solar time minus mean solar time, positive when the Sun is ahead of the
// clock of its meridian (about −14.2 min in mid-February, +16.4 min early in
// November). Meeus, Astronomical Algorithms (1998), eq. 28.3:
// E = L0 − 0.0057183° − α + Δψ cos ε, with L0 the Sun's mean longitude
// (eq. 28.2), α its apparent right ascension from the solar series with
// aberration, precession and nutation (SolarTermAngle and EarthTilt).
double EquationOfTimeMinutes(double jd);

// A clock reading to the second.
struct ClockTime {
  CivilDate date;
  int hour = 0, minute = 0, second = 0;
  friend auto operator<=>(const ClockTime&, const ClockTime&) = default;
};

// A clock time moved by a signed number of seconds, across midnights, month
// and year ends as needed.
ClockTime AddSeconds(const ClockTime& t, long long seconds);
// Seconds from a to b (b − a).
long long SecondsBetween(const ClockTime& a, const ClockTime& b);

// The zone meridian of Beijing time, degrees east.
inline constexpr double kBeijingMeridian = 120.0;

struct ApparentSolarTime {
  ClockTime time;            // local apparent solar time, to the second
  double longitude_minutes;  // (longitude − zone meridian) × 4
  double equation_minutes;   // the equation of time at the instant
};

// Inputs: standard, a zone standard time (no daylight saving); longitude in
// degrees east; zoneMeridian in degrees east. Returns the local apparent
// solar time: standard + (longitude − meridian) × 4 min + equation of time.
ApparentSolarTime ToApparentSolarTime(const ClockTime& standard, double longitude,
                                      double zoneMeridian = kBeijingMeridian);

}  // namespace ziwei::calendar
