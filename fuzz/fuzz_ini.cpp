// set.ini: the INI reader and writer, and the values of the settings.
// Properties: writing entries into any file and reading them back gives what
// the same write gives in an empty file (nothing around a section changes
// what it holds); a write leaves other sections' values alone; writing the
// same entries again changes nothing; the settings read from a file, written
// and read again, are the same, and settings written into any file read back
// as written; every value read is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <span>
#include <vector>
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

// The lines of a file as the INI reader takes them (ended by CR, LF or both).
std::vector<std::string_view> LinesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", from), bytes.size());
    lines.push_back(bytes.substr(from, end - from));
    from = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

bool EveryLineDecodes(std::string_view bytes) {
  for (std::string_view line : LinesOf(bytes))
    if (!DecodeGb18030OrUtf8(line)) return false;
  return true;
}

bool Gb18030Throughout(std::string_view bytes) {
  for (std::string_view line : LinesOf(bytes)) {
    const auto d = DecodeGb18030OrUtf8(line);
    if (!d || SaveRewritesLine(line, *d)) return false;
  }
  return true;
}

bool Same(const AllSettings& a, const AllSettings& b) {
  return a.settings.gengSiHua == b.settings.gengSiHua && a.settings.tianMa == b.settings.tianMa &&
         a.settings.leapMonth == b.settings.leapMonth &&
         a.settings.chartColour.value_or(kDefaultChartColour) == b.settings.chartColour.value_or(kDefaultChartColour) &&
         a.birth == b.birth && a.script == b.script && a.view == b.view;
}

// Settings picked by the input's bytes.
AllSettings Chosen(std::string_view bytes) {
  auto at = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
  AllSettings c;
  c.settings.gengSiHua = static_cast<GengSiHua>(at(0) % 3);
  c.settings.tianMa = static_cast<TianMaRule>(at(1) % 2);
  c.settings.leapMonth = static_cast<LeapMonthRule>(at(2) % 3);
  c.settings.chartColour = MakeIniColour(static_cast<int>(at(3)), static_cast<int>(at(4)), static_cast<int>(at(5)));
  c.birth.trueSolarTime = at(6) % 2 == 1;
  c.birth.ziRule = static_cast<calendar::ZiHourRule>(at(7) % 2);
  c.script = static_cast<Script>(at(8) % 3);
  c.view = {(at(9) & 1) != 0, (at(9) & 2) != 0, (at(9) & 4) != 0, (at(9) & 8) != 0, (at(9) & 16) != 0};
  return c;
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
    // A plain value (no blanks, spaces or tabs, or quotes around it, short
    // enough not to be cut) reads back as written.
    const auto gb = Utf8ToGb18030(value);
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool blanksAround = !value.empty() && (blank(value.front()) || blank(value.back()));
    if (gb && gb->size() <= kIniReadMaxBytes && !blanksAround && !quoted)
      FUZZ_CHECK(IniValueOf(*written, section, key) == value);
    if (!SameSection(section, otherSection))
      FUZZ_CHECK(IniValueOf(*written, otherSection, otherKey) == before);
    const auto twice = WithIniValues(*written, section, std::span<const IniEntry>(&entry, 1));
    FUZZ_CHECK(twice && *twice == *written);
  }

  // Every setting: read, written back as the settings window writes it,
  // read again; and settings chosen by the input, written into the file, read
  // back as chosen, other sections untouched.
  const AllSettings read = AllSettingsOf(file);
  const auto saved = WithAllSettings(file, read.settings, read.birth, read.script, read.view);
  FUZZ_CHECK(saved.has_value());
  FUZZ_CHECK(Same(AllSettingsOf(*saved), read));
  const AllSettings chosen = Chosen(value);
  const auto changed = WithAllSettings(file, chosen.settings, chosen.birth, chosen.script, chosen.view);
  FUZZ_CHECK(changed.has_value());
  FUZZ_CHECK(Same(AllSettingsOf(*changed), chosen));
  if (!SameSection(kSettingsSection, otherSection))
    FUZZ_CHECK(IniValueOf(*changed, otherSection, otherKey) == before);
  // Where every line of the original decoded, every line written is GB18030
  // but for the lines that must keep their UTF-8 (StoredLineBytes).
  if (EveryLineDecodes(file)) FUZZ_CHECK(Gb18030Throughout(*saved) && Gb18030Throughout(*changed));

  // A colour value accepted reads back from its own text.
  if (const auto c = ParseIniColour(value)) FUZZ_CHECK(ParseIniColour(FormatIniColour(*c)) == c);
  return 0;
}
