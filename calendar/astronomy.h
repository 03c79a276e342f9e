// The calendar's astronomy: Julian dates of civil dates, the apparent
// longitude of the Sun (solar series, Earth state, aberration, precession,
// nutation), the instants of the 24 solar terms (节气) and of new moons, and
// the zone offsets that turn those instants into local civil times.
//
// Time scales. A Julian date (JD) is a real day count whose integer values
// fall at 12:00. The series take and return dynamical time (TT, or TDB where
// stated). An instant of a term or new moon is turned into Universal Time by
// subtracting ΔT (calendar/delta_t.h) and then into local civil time by
// adding the zone offset. A "local Julian date" is such an instant.
//
// Every routine is a pure function of its arguments and the constant tables.
#pragma once

#include <array>
#include <vector>

namespace ziwei::calendar {

// Rectangular vector: AU for positions, AU/day for velocities.
struct Vec3 {
  double x = 0, y = 0, z = 0;
};

struct PositionVelocity {
  Vec3 position;  // AU
  Vec3 velocity;  // AU/day
};

struct SunPosition {
  double ra_hours = 0;     // right ascension, hours, mean equator and equinox of date
  double dec_degrees = 0;  // declination, degrees
  double distance_au = 0;  // AU
};

// The five Delaunay arguments of the nutation theory, radians in [0, 2π).
struct FundamentalArgs {
  double l = 0;        // mean anomaly of the Moon
  double l_prime = 0;  // mean anomaly of the Sun
  double f = 0;        // Moon's argument of latitude
  double d = 0;        // mean elongation of the Moon from the Sun
  double omega = 0;    // longitude of the Moon's ascending node
};

struct NutationPair {
  double dpsi = 0;  // nutation in longitude Δψ, arcseconds
  double deps = 0;  // nutation in obliquity Δε, arcseconds
};

struct Tilt {
  double mean_obliquity = 0;         // degrees
  double true_obliquity = 0;         // degrees
  double equation_of_equinoxes = 0;  // seconds of time
  double dpsi = 0;                   // arcseconds
  double deps = 0;                   // arcseconds
};

// The instants of one year's solar terms, local Julian dates.
struct YearSolarTerms {
  double previous_winter_solstice = 0;  // 冬至 of the year before
  std::array<double, 24> terms{};       // 0 = 小寒 … 23 = 冬至
};

// Angles and constants as the calendar uses them throughout.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717959;
inline constexpr double kDegreesPerRadian = 57.2957795130823;
inline constexpr double kRadiansPerDegree = 0.0174532925199433;
inline constexpr double kArcsecondsPerRadian = 206264.806247096;
inline constexpr double kRadiansPerHour = 0.26179938779914946;
inline constexpr double kJ2000 = 2451545.0;

// Zone offsets, fractions of a day: the mean solar time of longitude
// 116°25′ E (7 h 45 min 40 s), used before 1928, and +8 h from then on.
inline constexpr double kZoneOffsetMeanTime = (116.0 + 25.0 / 60.0) / 360.0;
inline constexpr double kZoneOffsetBeijing = 120.0 / 360.0;
// First Julian date whose new-moon windows take +8 h (1927-12-30 12:00).
inline constexpr double kNewMoonOffsetSwitch = 2425245.0;

// Zone offset of the solar terms of a year: mean time before 1928, else +8 h.
double ZoneOffsetForYear(int year);
// Zone offset of a list of new moons, fixed by the start of its window.
double ZoneOffsetForWindow(double startLocalJd);

// Day number of a local Julian date x: floor(x + 0.5), the integer Julian day
// number of the local civil date that contains x.
int DayNumber(double localJd);

// a / b truncated toward zero (integers; b ≠ 0).
int TruncDiv(int a, int b);
// a − floor(a / b)·b, in [0, b); b > 0.
double AngleMod(double a, double b);
// Arctangent of y / x in (−π/2, 3π/2): atan(y / x), plus π when x < 0;
// sign(y)·π/2 when x = 0.
double QuadrantAtan(double y, double x);
// Arcsine of s in [−1, 1], radians; exact ±π/2 at s = ±1.
double ArcSine(double s);

// Julian day number of a proleptic Gregorian date (Fliegel & Van Flandern,
// Comm. ACM 11, 657, 1968). Valid for years after −4800.
int JulianDayNumber(int year, int month, int day);
// Julian date of that date at the given hour (0 = the midnight that begins it).
double CivilToJulianDate(int year, int month, int day, double hours);
// Gregorian leap-year rule.
bool IsLeapYear(int year);

// TDB − TT in seconds at a Julian date (TT), the annual term and the
// Jupiter term; good to about 30 µs.
double TdbMinusTt(double jd);

// Geometric position of the Sun at jd (TT) from the 50-term series of
// Bretagnon and Simon (1986): right ascension (hours), declination (degrees)
// and distance (AU), referred to the mean equator and equinox of date with the
// mean obliquity of Lieske (1977). Valid −4000 … +2800, a few arcseconds
// near the present.
SunPosition SunEphemeris(double jd);

// Rectangular vector of a direction in hours and degrees at a distance.
Vec3 RaDecToVector(double raHours, double decDegrees, double distance);

// Precession of an equatorial vector from the mean equator and equinox of
// jd1 to those of jd2 (TT), angles ζ, z, θ of Lieske et al., A&A 58, 1 (1977).
Vec3 Precess(double jd1, const Vec3& v, double jd2);

// Offset of the solar-system barycentre from the Sun, J2000 equator: the four
// giant planets on circular orbits (jd TDB).
PositionVelocity BarycentreOffset(double jd);

// Earth's position (AU) and velocity (AU/day) at jd (TDB), J2000 equator,
// heliocentric or barycentric: the solar series sampled at jd − 0.1, jd and
// jd + 0.1, velocity by the central difference.
PositionVelocity EarthState(double jd, bool barycentric);

// Annual aberration of a geocentric vector v (AU) for an observer moving with
// ve (AU/day), relativistic form; lightTime in days (0: computed from |v|).
Vec3 Aberrate(const Vec3& v, const Vec3& ve, double lightTime);

// Delaunay arguments at t Julian centuries (TDB) from J2000.0, radians
// (the polynomials of the 1980 IAU theory of nutation).
FundamentalArgs FundamentalArguments(double t);
// Nutation in longitude and obliquity, 1980 IAU theory, all 106 terms;
// t in Julian centuries from J2000.0; arcseconds.
NutationPair NutationAngles(double t);
// Mean and true obliquity of the ecliptic, the equation of the equinoxes and
// the nutation angles at jd (TDB).
Tilt EarthTilt(double jd);
// Rotation of an equatorial vector from the mean to the true equator and
// equinox of date jd (TDB).
Vec3 Nutate(double jd, const Vec3& v);

// Apparent geocentric ecliptic longitude of the Sun plus 90°, degrees in
// [0, 360), at jd (TT): 0 at the winter solstice, 15 at 小寒, 30 at 大寒, …
// 345 at 大雪. Aberration, precession and nutation applied; no light-time
// iteration beyond the aberration's.
double SolarTermAngle(double jd);

// Instant (JD, TT) in [lo, hi] at which SolarTermAngle reaches target
// (degrees; 0 and 360 both name the winter solstice). The angle is bracketed
// and the root refined by safeguarded secant steps until it is known to
// better than 0.1 s. A term outside the window gives the nearer end.
double FindSolarTermInstant(double lo, double hi, double target);

// Search window (JD, TT) of term 0..23 of year (0 = 小寒 … 23 = 冬至), or of
// the previous year's 冬至 for term −1: from 6 days before to 14 days after
// the term's nominal day (the 1st for even terms, the 15th for odd ones, of
// month 1 + term/2; 18 December for the solstice), at 12:00. Every term of
// 1600..9999 lies well inside it.
struct SolarTermWindow {
  double lo;
  double hi;
};
SolarTermWindow SolarTermSearchWindow(int year, int term);

// The previous year's winter solstice and the 24 terms of year (local Julian
// dates): term i is searched in SolarTermSearchWindow(year, i) with target
// 15 (i + 1); the instant found (TT) less ΔT plus ZoneOffsetForYear(year).
YearSolarTerms ComputeYearSolarTerms(int year);

// Local Julian date of an instant jd (TT): jd − ΔT + offset.
double LocalFromTt(double jd, double offset);

// Julian date (dynamical time) of the new moon of lunation k, k = 0 being the
// new moon of 2000-01-06 (Meeus, Astronomical Algorithms, 1991, ch. 47).
double MoonPhaseInstant(int k);

// Local Julian dates of the new moons in [start, end), in order; the first
// new moon at or after start is always included, even when it is not before
// end. Each is MoonPhaseInstant less ΔT plus the zone offset, which is fixed
// by start.
std::vector<double> ListNewMoons(double start, double end);

}  // namespace ziwei::calendar
