// set.ini: the INI reader and writer, and the values of the four settings.
// Properties: writing entries into any file and reading them back gives what
// the same write gives in an empty file (nothing around a section changes
// what it holds); a write leaves other sections' values alone; writing the
// same entries again changes nothing; the settings read from a file, written
// and read again, are the same; every value read is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/encoding.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "engine/text.h"
#include "fuzz/fuzz_check.h"

using namespace ziwei;
using namespace ziwei::core;

namespace {

// Whether two section names name the same section, as the reader matches
// them (blanks around, ASCII letter case).
bool SameSection(std::string_view a, std::string_view b) {
  const IniEntry probe{"probe", "1"};
  const auto file = WithIniValues("", a, std::span<const IniEntry>(&probe, 1));
  return file && IniValueOf(*file, b, "probe") == "1";
}

Settings SettingsOf(std::string_view bytes) {
  Settings s;
  s.gengSiHua = ParseGengSiHua(IniValueOf(bytes, kSettingsSection, kKeyGengSiHua));
  s.tianMa = ParseTianMaRule(IniValueOf(bytes, kSettingsSection, kKeyTianMa));
  s.leapMonth = ParseLeapMonthRule(IniValueOf(bytes, kSettingsSection, kKeyLeapMonth)).value_or(LeapMonthRule::NextMonth);
  s.chartColour = ParseIniColour(IniValueOf(bytes, kSettingsSection, kKeyChartColour));
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // file bytes \0 section \0 key \0 value \0 other section \0 other key
  const auto p = fuzz::Pieces(data, size, 6);
  const std::string& file = p[0];
  const std::string section = p.size() > 1 ? p[1] : "设定";
  const std::string key = p.size() > 2 ? p[2] : "k";
  const std::string value = p.size() > 3 ? p[3] : "";
  const std::string otherSection = p.size() > 4 ? p[4] : "其他";
  const std::string otherKey = p.size() > 5 ? p[5] : "x";

  const std::string before = IniValueOf(file, otherSection, otherKey);
  FUZZ_CHECK(text::IsValidUtf8(before));

  const IniEntry entry{key, value};
  const auto written = WithIniValues(file, section, std::span<const IniEntry>(&entry, 1));
  const auto alone = WithIniValues("", section, std::span<const IniEntry>(&entry, 1));
  FUZZ_CHECK(written.has_value() == alone.has_value());
  if (written) {
    FUZZ_CHECK(IniValueOf(*written, section, key) == IniValueOf(*alone, section, key));
    if (!SameSection(section, otherSection))
      FUZZ_CHECK(IniValueOf(*written, otherSection, otherKey) == before);
    const auto twice = WithIniValues(*written, section, std::span<const IniEntry>(&entry, 1));
    FUZZ_CHECK(twice && *twice == *written);
  }

  // The four settings: read, written back, read again.
  const Settings read = SettingsOf(file);
  const std::string colour = FormatIniColour(read.chartColour.value_or(kDefaultChartColour));
  const IniEntry entries[] = {{kKeyGengSiHua, GengSiHuaValue(read.gengSiHua)},
                              {kKeyTianMa, TianMaRuleValue(read.tianMa)},
                              {kKeyLeapMonth, Name(read.leapMonth)},
                              {kKeyChartColour, colour}};
  const auto saved = WithIniValues(file, kSettingsSection, entries);
  FUZZ_CHECK(saved.has_value());
  const Settings back = SettingsOf(*saved);
  FUZZ_CHECK(back.gengSiHua == read.gengSiHua && back.tianMa == read.tianMa && back.leapMonth == read.leapMonth);
  FUZZ_CHECK(back.chartColour == read.chartColour.value_or(kDefaultChartColour));
  // The file written is GB18030 throughout where the original decoded.
  if (DecodeGb18030OrUtf8(file)) FUZZ_CHECK(Gb18030ToUtf8(*saved).has_value());

  // A colour value accepted reads back from its own text.
  if (const auto c = ParseIniColour(value)) FUZZ_CHECK(ParseIniColour(FormatIniColour(*c)) == c);
  return 0;
}
