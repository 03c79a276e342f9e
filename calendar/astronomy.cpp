#include "calendar/astronomy.h"

#include <cmath>

#include "calendar/astro_tables.h"
#include "calendar/delta_t.h"

namespace ziwei::calendar {
namespace {

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }
Vec3 Scale(const Vec3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Angle reduced to [0, 2π).
double Revolution(double a) {
  a = AngleMod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// Mean obliquity of the ecliptic, arcseconds, t Julian centuries from J2000.0
// (Lieske et al. 1977).
double MeanObliquityArcsec(double t) {
  return 84381.448 - 46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t;
}

// Speed of light, AU per day.
constexpr double kLightAuPerDay = 173.14463348;

// Heliocentric Earth (the negated geometric Sun) at q, J2000 equator.
Vec3 HeliocentricEarth(double q) {
  const SunPosition sun = SunEphemeris(q);
  return Scale(Precess(q, RaDecToVector(sun.ra_hours, sun.dec_degrees, sun.distance_au), kJ2000), -1.0);
}

// Heliocentric Earth position and velocity: samples 0.1 day apart.
PositionVelocity HeliocentricEarthState(double jd) {
  const Vec3 before = HeliocentricEarth(jd - 0.1);
  const Vec3 now = HeliocentricEarth(jd);
  const Vec3 after = HeliocentricEarth(jd + 0.1);
  return {now, Scale(Sub(after, before), 1.0 / 0.2)};
}

// SolarTermAngle minus target, wrapped to [−180, 180): negative before the
// instant, positive after it, inside any window shorter than half a year.
double AngleResidual(double jd, double target) {
  double e = SolarTermAngle(jd) - target;
  e = AngleMod(e + 180.0, 360.0) - 180.0;
  return e;
}

}  // namespace

double ZoneOffsetForYear(int year) { return year < 1928 ? kZoneOffsetMeanTime : kZoneOffsetBeijing; }

double ZoneOffsetForWindow(double startLocalJd) {
  return startLocalJd < kNewMoonOffsetSwitch ? kZoneOffsetMeanTime : kZoneOffsetBeijing;
}

int DayNumber(double localJd) { return static_cast<int>(std::floor(localJd + 0.5)); }

int TruncDiv(int a, int b) { return a / b; }  // C++ integer division truncates toward zero

double AngleMod(double a, double b) { return a - std::floor(a / b) * b; }

double QuadrantAtan(double y, double x) {
  if (x == 0) return y > 0 ? kPi / 2 : (y < 0 ? -kPi / 2 : 0.0);
  const double a = std::atan(y / x);
  return x < 0 ? a + kPi : a;
}

double ArcSine(double s) {
  if (s == 1.0) return kPi / 2;
  if (s == -1.0) return -kPi / 2;
  return std::atan(s / std::sqrt(1.0 - s * s));
}

int JulianDayNumber(int y, int m, int d) {
  const int e = TruncDiv(m - 14, 12);
  return d - 32075 + TruncDiv(1461 * (y + 4800 + e), 4) + TruncDiv(367 * m - 4404 * e - 734, 12) -
         TruncDiv(3 * TruncDiv(y + 4900 + e, 100), 4);
}

double CivilToJulianDate(int y, int m, int d, double hours) {
  return JulianDayNumber(y, m, d) - 0.5 + hours / 24.0;
}

bool IsLeapYear(int y) { return y % 100 == 0 ? y % 400 == 0 : y % 4 == 0; }

// Inputs: jd, Julian date (TT). Returns TDB − TT, seconds.
// The annual term and the Jupiter term of Fairhead & Bretagnon, A&A 229, 240
// (1990), with the Earth's mean anomaly solved for the eccentric anomaly to
// second order.
double TdbMinusTt(double jd) {
  const double d = jd - kJ2000;
  const double m = AngleMod((357.51716 + 0.985599987 * d) * 3600.0, 1296000.0) / kArcsecondsPerRadian;
  const double l = AngleMod((280.46435 + 0.9856091 * d) * 3600.0, 1296000.0);
  const double lj = AngleMod((34.40438 + 0.083086762 * d) * 3600.0, 1296000.0);
  const double e = m + 0.01671022 * std::sin(m) + 0.5 * 0.01671022 * 0.01671022 * std::sin(2.0 * m);
  return 0.001658 * std::sin(e) + 0.00002073 * std::sin((l - lj) / kArcsecondsPerRadian);
}

// Inputs: jd, Julian date (TT). Returns the geometric Sun in right ascension
// (hours), declination (degrees) and distance (AU), mean equator and equinox of
// date. Bretagnon & Simon, Planetary Programs and Tables (1986), 50 terms.
SunPosition SunEphemeris(double jd) {
  const double u = (jd - kJ2000) / 3652500.0;
  double sl = 0, sr = 0;
  for (const SolarSeriesRow& row : kSolarSeries) {
    const double arg = row.alpha + row.nu * u;
    sl += row.l * std::sin(arg);
    sr += row.r * std::cos(arg);
  }
  double lambda = AngleMod(4.9353929 + 62833.196168 * u + 1e-7 * sl, kTwoPi);
  if (lambda < 0) lambda += kTwoPi;
  const double distance = 1.0001026 + 1e-7 * sr;

  const double eps = MeanObliquityArcsec(100.0 * u) / kArcsecondsPerRadian;
  const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
  double ra = AngleMod(QuadrantAtan(std::cos(eps) * sinLambda, cosLambda) * kDegreesPerRadian, 360.0);
  if (ra < 0) ra += 360.0;
  const double dec = ArcSine(std::sin(eps) * sinLambda) * kDegreesPerRadian;
  return {ra / 15.0, dec, distance};
}

Vec3 RaDecToVector(double raHours, double decDegrees, double distance) {
  const double a = raHours * kRadiansPerHour;
  const double b = decDegrees * kRadiansPerDegree;
  return {distance * std::cos(b) * std::cos(a), distance * std::cos(b) * std::sin(a), distance * std::sin(b)};
}

// Inputs: jd1, jd2 Julian dates (TT); v an equatorial vector, mean equator
// and equinox of jd1. Returns v referred to the mean equator and equinox of
// jd2. Lieske et al., A&A 58, 1 (1977), angles ζ, z, θ.
Vec3 Precess(double jd1, const Vec3& v, double jd2) {
  const double T = (jd1 - kJ2000) / 36525.0;
  const double t = (jd2 - jd1) / 36525.0;
  const double base = 2306.2181 + 1.39656 * T - 0.000139 * T * T;
  const double zeta = (base * t + (0.30188 - 0.000344 * T) * t * t + 0.017998 * t * t * t) / kArcsecondsPerRadian;
  const double z = (base * t + (1.09468 + 0.000066 * T) * t * t + 0.018203 * t * t * t) / kArcsecondsPerRadian;
  const double theta = ((2004.3109 - 0.8533 * T - 0.000217 * T * T) * t + (-0.42665 - 0.000217 * T) * t * t -
                        0.041833 * t * t * t) /
                       kArcsecondsPerRadian;
  const double cz = std::cos(zeta), sz = std::sin(zeta);
  const double cZ = std::cos(z), sZ = std::sin(z);
  const double ct = std::cos(theta), st = std::sin(theta);
  return {(cz * ct * cZ - sz * sZ) * v.x + (-sz * ct * cZ - cz * sZ) * v.y - st * cZ * v.z,
          (cz * ct * sZ + sz * cZ) * v.x + (-sz * ct * sZ + cz * cZ) * v.y - st * sZ * v.z,
          cz * st * v.x - sz * st * v.y + ct * v.z};
}

// Inputs: jd, Julian date (TDB). Returns the barycentre's position (AU) and
// velocity (AU/day) relative to the Sun, J2000 equator: each giant planet on
// a circular orbit in the J2000 ecliptic (obliquity 23.43929111°), weighted by
// its mass share. Good to a few 1e-6 AU, enough for the aberration's velocity.
PositionVelocity BarycentreOffset(double jd) {
  constexpr double kEps0 = 23.43929111 * kRadiansPerDegree;
  const double ce = std::cos(kEps0), se = std::sin(kEps0);
  double massSum = 1.0;
  for (const GiantPlanet& p : kGiantPlanets) massSum += 1.0 / p.mass_ratio;
  PositionVelocity offset;
  for (const GiantPlanet& p : kGiantPlanets) {
    const double lambda = AngleMod(p.mean_longitude + p.mean_motion * (jd - kJ2000), kTwoPi);
    const double a = p.radius_au, n = p.mean_motion;
    const double w = 1.0 / (p.mass_ratio * massSum);
    const double cl = std::cos(lambda), sl = std::sin(lambda);
    offset.position = Add(offset.position, Scale(Vec3{a * cl, a * sl * ce, a * sl * se}, w));
    offset.velocity = Add(offset.velocity, Scale(Vec3{-a * n * sl, a * n * cl * ce, a * n * cl * se}, w));
  }
  return offset;
}

PositionVelocity EarthState(double jd, bool barycentric) {
  PositionVelocity earth = HeliocentricEarthState(jd);
  if (barycentric) {
    const PositionVelocity offset = BarycentreOffset(jd);
    earth.position = Sub(earth.position, offset.position);
    earth.velocity = Sub(earth.velocity, offset.velocity);
  }
  return earth;
}

// Inputs: v, geocentric vector (AU); ve, observer's barycentric velocity
// (AU/day); lightTime (days), 0 to derive it from |v|. Returns the apparent
// direction as a vector of the same length scale. Relativistic annual
// aberration as in the USNO NOVAS routine aberration (Kaplan et al. 1989).
Vec3 Aberrate(const Vec3& v, const Vec3& ve, double lightTime) {
  double p;
  if (lightTime == 0) {
    p = Norm(v);
    lightTime = p / kLightAuPerDay;
  } else {
    p = lightTime * kLightAuPerDay;
  }
  const double vm = Norm(ve);
  const double beta = vm / kLightAuPerDay;
  const double cosd = Dot(v, ve) / (p * vm);
  const double gammaInv = std::sqrt(1.0 - beta * beta);
  const double pp = beta * cosd;
  const double q = (1.0 + pp / (1.0 + gammaInv)) * lightTime;
  const double r = 1.0 + pp;
  return Scale(Add(Scale(v, gammaInv), Scale(ve, q)), 1.0 / r);
}

// Inputs: t, Julian centuries (TDB) from J2000.0. Returns the Delaunay
// arguments l, l′, F, D, Ω in radians, [0, 2π): the polynomials of the 1980
// IAU theory (Seidelmann 1982; Explanatory Supplement 1992, table 3.222.2).
FundamentalArgs FundamentalArguments(double t) {
  FundamentalArgs a;
  a.l = Revolution(2.35554839354394 +
                   t * (8328.6914228839 + t * (0.000151795163555396 + 3.10280755910103e-7 * t)));
  a.l_prime = Revolution(6.24003593932602 +
                         t * (628.301956024184 + t * (-2.79737494000202e-6 - 5.81776417331443e-8 * t)));
  a.f = Revolution(1.62790193397196 + t * (8433.46615831845 + t * (-6.42717497046912e-5 + 5.3329504922049e-8 * t)));
  a.d = Revolution(5.19846951357992 + t * (7771.37714617064 + t * (-3.34085107652581e-5 + 9.21145994108118e-8 * t)));
  a.omega =
      Revolution(2.18243862436099 + t * (-33.7570459337535 + t * (3.61428599267159e-5 + 3.87850944887629e-8 * t)));
  return a;
}

// Inputs: t, Julian centuries (TDB) from J2000.0. Returns Δψ and Δε in
// arcseconds. Seidelmann (1982), 1980 IAU Theory of Nutation, 106 terms,
// summed in table order with direct sines and cosines.
NutationPair NutationAngles(double t) {
  const FundamentalArgs a = FundamentalArguments(t);
  const std::array<double, 5> base{a.l, a.l_prime, a.f, a.d, a.omega};
  double dpsi = 0, deps = 0;
  for (const NutationRow& row : kNutationSeries) {
    double arg = 0;
    for (int i = 0; i < 5; ++i) arg += row.multipliers[i] * base[i];
    dpsi += (row.s + row.s_rate * t) * std::sin(arg);
    if (row.c != 0 || row.c_rate != 0) deps += (row.c + row.c_rate * t) * std::cos(arg);
  }
  return {dpsi / 10000.0, deps / 10000.0};
}

// Inputs: jd, Julian date (TDB). Returns mean and true obliquity (degrees),
// the equation of the equinoxes (seconds of time) and Δψ, Δε (arcseconds).
Tilt EarthTilt(double jd) {
  const double t = (jd - kJ2000) / 36525.0;
  const NutationPair n = NutationAngles(t);
  const double eps0 = MeanObliquityArcsec(t);
  const double omega = FundamentalArguments(t).omega;
  Tilt tilt;
  tilt.mean_obliquity = eps0 / 3600.0;
  tilt.true_obliquity = (eps0 + n.deps) / 3600.0;
  tilt.equation_of_equinoxes =
      (n.dpsi * std::cos(eps0 / kArcsecondsPerRadian) + 0.00264 * std::sin(omega) + 0.000063 * std::sin(2.0 * omega)) /
      15.0;
  tilt.dpsi = n.dpsi;
  tilt.deps = n.deps;
  return tilt;
}

// Inputs: jd, Julian date (TDB); v, vector on the mean equator and equinox of
// date. Returns v on the true equator and equinox of date (the rotation
// R1(−εt) R3(−Δψ) R1(εm)).
Vec3 Nutate(double jd, const Vec3& v) {
  const Tilt tilt = EarthTilt(jd);
  const double em = tilt.mean_obliquity * kRadiansPerDegree;
  const double et = tilt.true_obliquity * kRadiansPerDegree;
  const double psi = tilt.dpsi / kArcsecondsPerRadian;
  const double cm = std::cos(em), sm = std::sin(em);
  const double ct = std::cos(et), st = std::sin(et);
  const double cp = std::cos(psi), sp = std::sin(psi);
  return {cp * v.x - sp * cm * v.y - sp * sm * v.z,
          sp * ct * v.x + (cp * cm * ct + sm * st) * v.y + (cp * sm * ct - cm * st) * v.z,
          sp * st * v.x + (cp * cm * st - sm * ct) * v.y + (cp * sm * st + cm * ct) * v.z};
}

// Inputs: jd, Julian date (TT). Returns the Sun's apparent geocentric
// ecliptic longitude of date plus 90°, degrees in [0, 360).
// The heliocentric and barycentric Earth states share their three samples of
// the solar series; they differ only by the barycentre's offset.
double SolarTermAngle(double jd) {
  const double tau = jd + TdbMinusTt(jd) / 86400.0;
  const PositionVelocity helio = HeliocentricEarthState(tau);
  const Vec3 ve = Sub(helio.velocity, BarycentreOffset(tau).velocity);
  Vec3 s = Scale(helio.position, -1.0);
  s = Aberrate(s, ve, Norm(s) / kLightAuPerDay);
  s = Precess(kJ2000, s, tau);
  s = Nutate(tau, s);
  // On the ecliptic, √(y² + z²) = r·|sin λ| whatever the obliquity.
  double rho = std::sqrt(s.y * s.y + s.z * s.z);
  if (!(s.y > 0)) rho = -rho;
  double a = QuadrantAtan(rho, s.x) + kPi / 2;
  if (a < 0) a += 6.28318530717958;
  return a * 180.0 / kPi;
}

// Inputs: lo < hi, Julian dates (TT) of the window; target, degrees of
// SolarTermAngle (0 and 360 both the winter solstice). Returns the instant
// (TT) at which the angle reaches target, to better than 0.1 s.
// Inside a window of days the angle grows monotonically, so the wrapped
// residual changes sign once: the root is bracketed and refined by secant
// steps, falling back to bisection whenever a step would leave the bracket.
// When the window misses the term the nearer end is returned.
double FindSolarTermInstant(double lo, double hi, double target) {
  constexpr double kTolerance = 1e-6;  // days, 0.086 s
  double a = lo, fa = AngleResidual(lo, target);
  double b = hi, fb = AngleResidual(hi, target);
  if (fa >= 0) return lo;
  if (fb <= 0) return hi;
  double x0 = a, f0 = fa, x1 = b, f1 = fb;
  for (int iteration = 0; iteration < 100; ++iteration) {
    double x = x1 - f1 * (x1 - x0) / (f1 - f0);
    // Secant steps converge faster than linearly: once a step is below the
    // tolerance, the point it reaches is known far better than that.
    if (std::fabs(x - x1) < kTolerance && x >= a && x <= b) return x;
    if (!(x > a && x < b)) x = 0.5 * (a + b);
    const double fx = AngleResidual(x, target);
    if (fx == 0) return x;
    if (fx < 0) {
      a = x;
    } else {
      b = x;
    }
    if (b - a < kTolerance) return x;
    x0 = x1, f0 = f1;
    x1 = x, f1 = fx;
  }
  return 0.5 * (a + b);
}

SolarTermWindow SolarTermSearchWindow(int year, int term) {
  // The terms keep to their civil dates only roughly: the Gregorian year is a
  // little longer than the tropical year, so over 1600..9999 a term (in TT,
  // before ΔT) wanders from about 2 days before to about 9 days after its
  // nominal day (1st or 15th of its month; the 18th of December for
  // the solstice that opens the year). The window is 20 days around it, so
  // the term is always inside; only one instant of a given angle falls in it.
  double nominal = 0;
  if (term < 0) {
    nominal = CivilToJulianDate(year - 1, 12, 18, 12);
  } else {
    nominal = CivilToJulianDate(year, 1 + term / 2, term % 2 == 0 ? 1 : 15, 12);
  }
  return {nominal - 6.0, nominal + 14.0};
}

YearSolarTerms ComputeYearSolarTerms(int year) {
  const double offset = ZoneOffsetForYear(year);
  YearSolarTerms out;
  const SolarTermWindow solstice = SolarTermSearchWindow(year, -1);
  out.previous_winter_solstice = LocalFromTt(FindSolarTermInstant(solstice.lo, solstice.hi, 0), offset);
  for (int i = 0; i < 24; ++i) {
    const SolarTermWindow w = SolarTermSearchWindow(year, i);
    out.terms[i] = LocalFromTt(FindSolarTermInstant(w.lo, w.hi, 15.0 * (i + 1)), offset);
  }
  return out;
}

// Inputs: k, lunation number (0 = 2000-01-06). Returns the JDE (dynamical
// time) of the true new moon. Meeus, Astronomical Algorithms (1991), ch. 47:
// mean phase, 25 periodic terms and 14 planetary-argument terms; about
// 1 minute near the present.
double MoonPhaseInstant(int k) {
  const double kk = k;
  const double T = kk / 1236.85;
  const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  double jde = 2451550.09765 + 29.530588853 * kk + 0.0001337 * T2 - 0.00000015 * T3 + 0.00000000073 * T4;
  const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
  auto radians = [](double degrees) { return AngleMod(degrees, 360.0) * kRadiansPerDegree; };
  const double m = radians(2.5534 + 29.10535669 * kk - 0.0000218 * T2 - 0.00000011 * T3);
  const double mp = radians(201.5643 + 385.81693528 * kk + 0.0107438 * T2 + 0.00001239 * T3 - 0.000000058 * T4);
  const double f = radians(160.7108 + 390.67050274 * kk - 0.0016341 * T2 - 0.00000227 * T3 + 0.000000011 * T4);
  const double om = radians(124.7746 - 1.5637558 * kk + 0.0020691 * T2 + 0.00000215 * T3);
  const std::array<double, 4> base{m, mp, f, om};
  for (const NewMoonRow& row : kNewMoonTerms) {
    double arg = 0;
    for (int i = 0; i < 4; ++i) arg += row.multipliers[i] * base[i];
    double amplitude = row.coefficient;
    for (int p = 0; p < row.e_power; ++p) amplitude *= E;
    jde += amplitude * std::sin(arg);
  }
  for (const PlanetaryRow& row : kNewMoonPlanetaryTerms)
    jde += row.amplitude * std::sin(radians(row.constant + row.k_coeff * kk + row.t2_coeff * T2));
  return jde;
}

double LocalFromTt(double jd, double offset) { return TtToUt(jd) + offset; }

std::vector<double> ListNewMoons(double start, double end) {
  const double offset = ZoneOffsetForWindow(start);
  auto local = [offset](int k) { return LocalFromTt(MoonPhaseInstant(k), offset); };
  int k = static_cast<int>(std::nearbyint((start - offset - 2451550.09765) / 29.53058853));
  double f = local(k);
  while (f - start > 29) f = local(--k);
  while (f < start) f = local(++k);
  std::vector<double> moons{f};
  while (f < end - 29) {
    f = local(++k);
    if (f < end) moons.push_back(f);
  }
  return moons;
}

}  // namespace ziwei::calendar
