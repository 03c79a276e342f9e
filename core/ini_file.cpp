#include "core/ini_file.h"

#include <optional>
#include <vector>

#include "core/encoding.h"
#include "core/file_io.h"
#include "engine/text.h"

namespace ziwei::core {
namespace {

// One line of the file as stored: its bytes without the line end, and the
// line end itself ("\r\n", "\n", "\r" or "" for a last line without one).
struct RawLine {
  std::string body;
  std::string end;
};

std::vector<RawLine> SplitLines(std::string_view bytes) {
  std::vector<RawLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t i = start;
    while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') ++i;
    RawLine line{std::string(bytes.substr(start, i - start)), {}};
    if (i < bytes.size()) {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        line.end = "\r\n";
        i += 2;
      } else {
        line.end = std::string(1, bytes[i]);
        i += 1;
      }
    }
    lines.push_back(std::move(line));
    start = i;
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// What a decoded line is. Lines that do not decode are Other and are kept.
struct ParsedLine {
  enum Kind { Other, Section, Entry } kind = Other;
  std::string name;   // section name, or key
  std::string value;  // entry value, blanks trimmed
};

ParsedLine Parse(const RawLine& raw) {
  ParsedLine p;
  auto decoded = Gb18030ToUtf8(raw.body);
  if (!decoded) return p;
  std::string_view s = TrimBlanks(*decoded);
  if (s.empty() || s.front() == ';' || s.front() == '#') return p;
  if (s.front() == '[') {
    std::size_t close = s.find(']');
    if (close == std::string_view::npos) return p;
    p.kind = ParsedLine::Section;
    p.name = std::string(TrimBlanks(s.substr(1, close - 1)));
    return p;
  }
  std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return p;
  p.kind = ParsedLine::Entry;
  p.name = std::string(TrimBlanks(s.substr(0, eq)));
  p.value = std::string(TrimBlanks(s.substr(eq + 1)));
  return p;
}

// Index range of a section's lines: [header, end), end being the next header
// or the end of the file.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<ParsedLine>& parsed, std::string_view section) {
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (parsed[i].kind == ParsedLine::Section && EqualNoCase(parsed[i].name, section)) {
      std::size_t end = i + 1;
      while (end < parsed.size() && parsed[end].kind != ParsedLine::Section) ++end;
      return SectionSpan{i, end};
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<ParsedLine>& parsed, SectionSpan span, std::string_view key) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    if (parsed[i].kind == ParsedLine::Entry && EqualNoCase(parsed[i].name, key)) return i;
  }
  return std::nullopt;
}

bool HasAny(std::string_view s, std::string_view chars) { return s.find_first_of(chars) != std::string_view::npos; }

const std::string_view kLineBreaksAndNul("\r\n\0", 3);

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  ReadResult raw = ReadFileBytes(path);
  if (!raw.ok()) return {};
  std::vector<RawLine> lines = SplitLines(raw.text);
  std::vector<ParsedLine> parsed;
  parsed.reserve(lines.size());
  for (const RawLine& l : lines) parsed.push_back(Parse(l));
  auto span = FindSection(parsed, section);
  if (!span) return {};
  auto at = FindKey(parsed, *span, key);
  if (!at) return {};
  std::string_view v = parsed[*at].value;
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  std::string cut = CutToGb18030Bytes(v, kIniReadMaxBytes);
  return text::Trim(cut);
}

bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::filesystem::path& path) {
  if (TrimBlanks(section).empty() || TrimBlanks(key).empty()) return false;
  if (HasAny(section, kLineBreaksAndNul) || HasAny(key, kLineBreaksAndNul) || HasAny(value, kLineBreaksAndNul)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  std::string_view k = TrimBlanks(key);
  if (k.find('=') != std::string_view::npos || k.front() == '[' || k.front() == ';' || k.front() == '#') return false;

  std::string v = text::Mid(value, 0, kIniWriteMaxChars);
  std::string entry(k);
  entry.append("=").append(v);
  std::string header("[");
  header.append(TrimBlanks(section)).append("]");
  auto entryBytes = Utf8ToGb18030(entry);
  auto headerBytes = Utf8ToGb18030(header);
  if (!entryBytes || !headerBytes) return false;

  std::string old;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    ReadResult raw = ReadFileBytes(path);
    if (!raw.ok()) return false;
    old = std::move(raw.text);
  }
  std::vector<RawLine> lines = SplitLines(old);
  std::vector<ParsedLine> parsed;
  parsed.reserve(lines.size());
  for (const RawLine& l : lines) parsed.push_back(Parse(l));

  // New lines take the file's own line end (CR LF for a new file).
  std::string eol = "\r\n";
  for (const RawLine& l : lines) {
    if (!l.end.empty()) {
      eol = l.end;
      break;
    }
  }
  auto ensureEnded = [&](std::size_t i) {
    if (lines[i].end.empty()) lines[i].end = eol;
  };

  auto span = FindSection(parsed, section);
  if (span) {
    if (auto at = FindKey(parsed, *span, k)) {
      lines[*at].body = *entryBytes;  // replaced in place, line end kept
    } else {
      // After the section's last non-blank line (its entries and comments).
      std::size_t after = span->header;
      for (std::size_t i = span->header + 1; i < span->end; ++i) {
        if (!TrimBlanks(lines[i].body).empty()) after = i;
      }
      ensureEnded(after);
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), RawLine{*entryBytes, eol});
    }
  } else {
    if (!lines.empty()) ensureEnded(lines.size() - 1);
    lines.push_back(RawLine{*headerBytes, eol});
    lines.push_back(RawLine{*entryBytes, eol});
  }

  std::string out;
  out.reserve(old.size() + entryBytes->size() + 8);
  for (const RawLine& l : lines) {
    out += l.body;
    out += l.end;
  }
  return WriteFileAtomically(out, path).ok();
}

}  // namespace ziwei::core
