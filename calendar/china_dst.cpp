#include "calendar/china_dst.h"

#include <cstdio>

namespace ziwei::calendar {
namespace {

std::string HourMinute(const ClockTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.date.year, t.date.month, t.date.day, t.hour, t.minute);
  return buf;
}

}  // namespace

DstReading ReadChinaDst(const ClockTime& c) {
  for (const DstPeriod& p : kChinaDstPeriods) {
    if (p.year != c.date.year) continue;
    const CivilDate first{p.year, p.first_month, p.first_day}, last{p.year, p.last_month, p.last_day};
    if (c.date < first || c.date > last) return DstReading::Standard;
    if (c.date == first) {
      if (c.hour < 2) return DstReading::Standard;
      if (c.hour == 2) return DstReading::Missing;
      return DstReading::Daylight;
    }
    if (c.date == last) {
      if (c.hour < 1) return DstReading::Daylight;
      if (c.hour == 1) return DstReading::Repeated;
      return DstReading::Standard;
    }
    return DstReading::Daylight;
  }
  return DstReading::Standard;
}

StandardClock ToChinaStandardTime(const ClockTime& clock) {
  StandardClock out{clock, ReadChinaDst(clock), {}};
  switch (out.reading) {
    case DstReading::Standard:
      break;
    case DstReading::Daylight:
      out.standard = AddSeconds(clock, -3600);
      break;
    case DstReading::Repeated:
      out.standard = AddSeconds(clock, -3600);
      out.note = HourMinute(clock) + " 在夏令时结束那天出现两次（2 点拨回 1 点）：已按第一次（夏令时）计，即标准时间 " +
                 HourMinute(out.standard) + "；若是拨回之后的第二次，请选“不计夏令时”。";
      break;
    case DstReading::Missing:
      out.note = HourMinute(clock) + " 在夏令时开始那天并不存在（2 点直接拨到 3 点）：已按标准时间计；请核对出生时间。";
      break;
  }
  return out;
}

}  // namespace ziwei::calendar
