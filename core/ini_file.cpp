#include "core/ini_file.h"

#include <algorithm>
#include <cerrno>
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
  // GB18030, or a line InGb18030 kept in UTF-8 (see StoredLineBytes).
  auto decoded = DecodeGb18030OrUtf8(raw.body);
  if (!decoded) return p;
  std::string_view s = TrimBlanks(decoded->text);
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

const std::string_view kLineBreaksAndNul("\r\n\0", 3);

bool HasAny(std::string_view s, std::string_view chars) { return s.find_first_of(chars) != std::string_view::npos; }

std::string Joined(const std::vector<RawLine>& lines) {
  std::string out;
  for (const RawLine& l : lines) out.append(l.body).append(l.end);
  return out;
}

// The file's bytes in GB18030 throughout: each line saved in UTF-8 by another
// editor (a whole file, or lines added to one) is converted (StoredLineBytes:
// unless its GB18030 would read back as other text), a byte order mark
// dropped; lines that decode in neither encoding are kept as they are and
// never matched.
std::string InGb18030(std::string_view bytes) {
  std::vector<RawLine> lines = SplitLines(bytes);
  bool changed = false;
  for (RawLine& l : lines) {
    auto line = DecodeGb18030OrUtf8(l.body);
    if (!line || line->encoding != TextEncoding::Utf8) continue;
    if (auto gb = StoredLineBytes(line->text)) {
      l.body = std::move(*gb);
      changed = true;
    }
  }
  return changed ? Joined(lines) : std::string(bytes);
}

std::vector<ParsedLine> ParseAll(const std::vector<RawLine>& lines) {
  std::vector<ParsedLine> parsed;
  parsed.reserve(lines.size());
  for (const RawLine& l : lines) parsed.push_back(Parse(l));
  return parsed;
}

// Whether an entry is refused: its text would change the file's structure.
bool RefusedEntry(std::string_view key, std::string_view value) {
  if (TrimBlanks(key).empty()) return true;
  if (HasAny(key, kLineBreaksAndNul) || HasAny(value, kLineBreaksAndNul)) return true;
  const std::string_view k = TrimBlanks(key);
  return k.find('=') != std::string_view::npos || k.front() == '[' || k.front() == ';' || k.front() == '#';
}


}  // namespace

std::string IniValueOf(std::string_view bytes, std::string_view section, std::string_view key) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  const std::vector<RawLine> lines = SplitLines(InGb18030(bytes));
  const std::vector<ParsedLine> parsed = ParseAll(lines);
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

std::optional<std::string> WithIniValues(std::string_view bytes, std::string_view section,
                                         std::span<const IniEntry> entries) {
  section = TrimBlanks(section);
  if (section.empty() || HasAny(section, kLineBreaksAndNul) || section.find(']') != std::string_view::npos)
    return std::nullopt;
  std::string header("[");
  header.append(TrimBlanks(section)).append("]");
  auto headerBytes = StoredLineBytes(header);
  if (!headerBytes) return std::nullopt;
  std::vector<std::string> keys, entryBytes;
  for (const IniEntry& e : entries) {
    if (RefusedEntry(e.key, e.value)) return std::nullopt;
    const std::string_view k = TrimBlanks(e.key);
    auto b = StoredLineBytes(std::string(k) + "=" + text::Mid(e.value, 0, kIniWriteMaxChars));
    if (!b) return std::nullopt;
    keys.emplace_back(k);
    entryBytes.push_back(std::move(*b));
  }

  const std::string old = InGb18030(bytes);
  std::vector<RawLine> lines = SplitLines(old);
  std::vector<ParsedLine> parsed = ParseAll(lines);

  // New lines take the file's own line end (CR LF for a new file).
  std::string eol = "\r\n";
  for (const RawLine& l : lines) {
    if (!l.end.empty()) {
      eol = l.end;
      break;
    }
  }

  auto span = FindSection(parsed, section);
  if (!span) {
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = eol;
    lines.push_back(RawLine{*headerBytes, eol});
    for (std::string& b : entryBytes) lines.push_back(RawLine{std::move(b), eol});
    return Joined(lines);
  }

  // Later sections of the same name (left by editing in two encodings) are
  // folded into the first: their header goes, the entries the first section
  // or this write already has go, and their other entries move over.
  auto known = [&](std::string_view key) {
    if (FindKey(parsed, *span, key)) return true;
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return EqualNoCase(k, key); });
  };
  std::vector<RawLine> kept, moved;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool laterHeader =
        i > span->header && parsed[i].kind == ParsedLine::Section && EqualNoCase(parsed[i].name, section);
    if (laterHeader) {
      std::size_t end = i + 1;
      while (end < lines.size() && parsed[end].kind != ParsedLine::Section) ++end;
      for (std::size_t j = i + 1; j < end; ++j) {
        if (parsed[j].kind != ParsedLine::Entry) {
          kept.push_back(lines[j]);
        } else if (!known(parsed[j].name) &&
                   std::none_of(moved.begin(), moved.end(), [&](const RawLine& m) {
                     return EqualNoCase(Parse(m).name, parsed[j].name);
                   })) {
          moved.push_back(lines[j]);
        }
      }
      i = end - 1;
      continue;
    }
    kept.push_back(lines[i]);
  }
  lines = std::move(kept);
  parsed = ParseAll(lines);
  span = FindSection(parsed, section);

  // Moved entries, then keys that are new, go after the section's last
  // non-blank line; keys that exist are replaced in their line.
  std::vector<RawLine> added = std::move(moved);
  for (std::size_t e = 0; e < keys.size(); ++e) {
    if (auto at = FindKey(parsed, *span, keys[e])) {
      lines[*at].body = entryBytes[e];  // line end kept
    } else {
      added.push_back(RawLine{entryBytes[e], eol});
    }
  }
  if (!added.empty()) {
    std::size_t after = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
      if (!TrimBlanks(lines[i].body).empty()) after = i;
    }
    if (lines[after].end.empty()) lines[after].end = eol;
    for (RawLine& a : added) {
      if (a.end.empty()) a.end = eol;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), added.begin(), added.end());
  }
  return Joined(lines);
}

std::string ReadIniValue(std::string_view section, std::string_view key, const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  ReadResult raw = ReadFileBytes(path);
  if (!raw.ok()) return {};
  return IniValueOf(raw.text, section, key);
}

WriteResult EditIniFile(const std::filesystem::path& path,
                        const std::function<std::optional<std::string>(std::string_view bytes)>& edit) {
  std::string old;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return {MakeFileError(FileOperation::Write, EISDIR, path)};
  if (std::filesystem::exists(path, ec)) {
    ReadResult raw = ReadFileBytes(path);
    if (!raw.ok()) return {raw.error};
    old = std::move(raw.text);
  }
  std::optional<std::string> out = edit(old);
  if (!out) return {MakeFileError(FileOperation::Write, EINVAL, path)};
  if (*out == old) return {};  // nothing changes: the file is left alone
  return WriteFileAtomically(*out, path);
}

WriteResult WriteIniValues(std::string_view section, std::span<const IniEntry> entries,
                           const std::filesystem::path& path) {
  return EditIniFile(path, [&](std::string_view old) { return WithIniValues(old, section, entries); });
}

bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::filesystem::path& path) {
  const IniEntry entry{key, value};
  return WriteIniValues(section, std::span<const IniEntry>(&entry, 1), path).ok();
}

}  // namespace ziwei::core
