// ΔT = TT − UT: how far dynamical time, the time of the ephemerides, runs
// ahead of Universal Time, the time of the clock. The calendar's series give
// the instants of solar terms and new moons in TT; a clock time needs UT.
#pragma once

namespace ziwei::calendar {

// Decimal Gregorian year of a Julian date: 2000.0 at 2000-01-01 12:00, one
// unit per mean Gregorian year of 365.2425 days (the year y of the ΔT
// expressions, where y = year + (month − 0.5) / 12).
double DecimalYear(double jd);

// Inputs: y, decimal Gregorian year. Returns ΔT in seconds.
// F. Espenak and J. Meeus, "Polynomial expressions for Delta T", NASA
// Five Millennium Canon of Solar Eclipses (NASA/TP-2006-214141) and the NASA
// eclipse web site: piecewise polynomials fitted to the historical record and
// to the observed values of 1620 … 2004, with a prediction to 2150. They
// are published for −1999 … +3000; outside −500 … +2150 they are the
// long-term parabola of Morrison and Stephenson (2004),
// ΔT = −20 + 32 u², u = (y − 1820) / 100, which is continued here without
// limit (about 2.5 days at 9999). The segments meet to within 0.3 s (tested).
// No correction for the lunar secular acceleration is applied (the
// expressions assume −25.858″/cy², that of the DE405/DE406 ephemerides).
double DeltaTSeconds(double y);

// Inputs: jd, Julian date (TT). Returns the Julian date (UT) of the same
// instant: jd − ΔT / 86400.
double TtToUt(double jd);

}  // namespace ziwei::calendar
